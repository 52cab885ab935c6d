#include "record/png_writer.h"

#include "record/pending_file.h"

#include <png.h>

#include <cstdio>

namespace {

// libpng reports errors through a longjmp; its write callback appends to memory instead
// of a FILE so that a failed write never leaves half a file under the name.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void noFlush(png_structp) {}

}  // namespace

namespace {

// libpng's errors longjmp back here, so this frame holds no object with a destructor.
bool encodeRows(png_structp png, png_infop info, const Picture& picture, png_bytepp rows,
                std::vector<uint8_t>* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, appendBytes, noFlush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // No row prediction: the show's flat dark ground deflates well without it, and the
    // stills keep the bytes they always had (zlib level 6, the whole picture in one IDAT).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 6);
    png_set_compression_buffer_size(png, (static_cast<size_t>(picture.width) * 3 + 1) *
                                             static_cast<size_t>(picture.height) + 65536);
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const Picture& picture)
{
    std::vector<uint8_t> out;
    const size_t rowBytes = static_cast<size_t>(picture.width) * 3;
    std::vector<png_bytep> rows(static_cast<size_t>(picture.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = const_cast<png_bytep>(picture.rgb.data() + rowBytes * y);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool written = info && encodeRows(png, info, picture, rows.data(), &out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!written)
        out.clear();
    return out;
}

bool writePng(const std::string& path, const Picture& picture, std::string& error)
{
    PendingFile file;
    if (!file.create(path, error))
        return false;
    const std::vector<uint8_t> bytes = encodePng(picture);
    FILE* out = bytes.empty() ? nullptr : std::fopen(file.path().c_str(), "wb");
    bool written = out && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    if (out && std::fclose(out) != 0)
        written = false;
    if (!written) {
        error = path + ": cannot write the picture";
        return false;
    }
    return file.commit(error);
}
