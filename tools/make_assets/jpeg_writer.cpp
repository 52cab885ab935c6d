/*
 * writeJpeg checks that the pixel buffer matches the size, opens a ".part" file and hands it to
 * encode, which drives libjpeg. A libjpeg error reaches trapError, which formats the message into
 * the ErrorTrap and longjmps back to encode's setjmp, turning the failure into false. Compressor's
 * destructor then destroys the compressor and closes the file. On success the part file is renamed
 * onto the path; on any failure after it is opened, it is removed.
 */
#include "tools/make_assets/jpeg_writer.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace {

struct ErrorTrap {
    jpeg_error_mgr manager;  // first member: libjpeg hands back a pointer to it
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Replaces libjpeg's default error_exit, which would end the process; it never returns.
void trapError(j_common_ptr info) {
    ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->message);
    std::longjmp(trap->jump, 1);
}

// Owns the compressor and the output file for one write.
class Compressor {
public:
    // err must be set before jpeg_create_compress, which may already report errors through it.
    explicit Compressor(ErrorTrap& trap) {
        info.err = jpeg_std_error(&trap.manager);
        trap.manager.error_exit = trapError;
        jpeg_create_compress(&info);
    }
    ~Compressor() {
        jpeg_destroy_compress(&info);
        if (file != nullptr) std::fclose(file);
    }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;

    jpeg_compress_struct info{};
    std::FILE* file = nullptr;
};

// Kept apart from writeJpeg so that no object with a destructor lives in the frame
// that longjmp returns to.
bool encode(Compressor& c, ErrorTrap& trap, const std::vector<uint8_t>& pixels, int width, int height,
            int components, int quality) {
    // setjmp returns 0 on the first pass and non-zero when trapError jumps back, with trap.message
    // already filled.
    if (setjmp(trap.jump) != 0) return false;
    jpeg_stdio_dest(&c.info, c.file);
    c.info.image_width = static_cast<JDIMENSION>(width);
    c.info.image_height = static_cast<JDIMENSION>(height);
    c.info.input_components = components;
    c.info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c.info);
    jpeg_set_quality(&c.info, quality, TRUE);
    jpeg_start_compress(&c.info, TRUE);
    const size_t stride = static_cast<size_t>(width) * components;
    while (c.info.next_scanline < c.info.image_height) {
        // libjpeg's row type is non-const but it only reads rows; width 4 in RGB gives a stride of
        // 12, so row 2 starts at byte 24.
        JSAMPROW row = const_cast<JSAMPLE*>(pixels.data() + c.info.next_scanline * stride);
        jpeg_write_scanlines(&c.info, &row, 1);
    }
    jpeg_finish_compress(&c.info);
    return true;
}

}  // namespace

bool writeJpeg(const std::string& path, const std::vector<uint8_t>& pixels, int width, int height,
               int components, int quality, std::string& error) {
    // 4 × 2 RGB must be exactly 24 bytes.
    if (width <= 0 || height <= 0 || (components != 1 && components != 3) ||
        pixels.size() != static_cast<size_t>(width) * height * components) {
        error = path + ": pixel buffer does not match the picture size";
        return false;
    }
    // Written beside the target and renamed, so an interrupted run leaves no half file.
    const std::string partial = path + ".part";
    ErrorTrap trap{};
    bool ok = false;
    {
        // Scoped so that the compressor is destroyed and the file closed before the rename.
        Compressor c(trap);
        c.file = std::fopen(partial.c_str(), "wb");
        if (c.file == nullptr) {
            error = partial + ": cannot be opened for writing";
            return false;
        }
        ok = encode(c, trap, pixels, width, height, components, quality);
        if (!ok) error = path + ": " + trap.message;
        // Catches stdio write failures that libjpeg does not report through its error handler.
        if (ok && (std::fflush(c.file) != 0 || std::ferror(c.file))) {
            ok = false;
            error = partial + ": write failed";
        }
    }
    if (ok && std::rename(partial.c_str(), path.c_str()) != 0) {
        ok = false;
        error = path + ": cannot be put in place";
    }
    if (!ok) std::remove(partial.c_str());
    return ok;
}
