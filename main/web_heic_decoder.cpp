// The maker page's HEIC decoder, a program of its own so that the player (which only
// ever reads JPEG) does not carry libheif and libde265: the page hands it a HEIC photo's
// bytes and gets its primary image back upright (the file's rotation and mirroring
// applied) as RGBA pixels. The page starts a fresh instance for each photo and drops it
// after: whatever a damaged file does stays inside that one decode.
#include "main/web_json.h"

#include <libheif/heif.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A photo wider or higher than this is refused before it is decoded (a 48-megapixel
// iPhone photo is 8064 pixels wide).
constexpr int largestSide = 12288;

// What the last call returned; the page copies it at once.
std::string answer;
// The last photo's pixels: RGBA, 8 bits a channel, rows top down, 4 x width bytes a row.
std::vector<uint8_t> pixels;

struct ContextFree {
    void operator()(heif_context* c) const { heif_context_free(c); }
};
struct HandleRelease {
    void operator()(heif_image_handle* h) const { heif_image_handle_release(h); }
};
struct ImageRelease {
    void operator()(heif_image* i) const { heif_image_release(i); }
};
struct OptionsFree {
    void operator()(heif_decoding_options* o) const { heif_decoding_options_free(o); }
};

const char* failed(const std::string& why)
{
    pixels.clear();
    pixels.shrink_to_fit();
    answer = jsonText({{"width", 0}, {"height", 0}, {"pixels", 0}, {"error", why}});
    return answer.c_str();
}

}  // namespace

// The HEIC photo in data[0, size) decoded: {"width", "height", "pixels" (the address of
// its RGBA pixels in this program's memory, valid until the next call), "error" (libheif's
// reason, or "")}.
extern "C" const char* intro_heic_decode(const uint8_t* data, int size)
{
    if (!data || size <= 0)
        return failed("empty file");
    const std::unique_ptr<heif_context, ContextFree> context(heif_context_alloc());
    if (!context)
        return failed("out of memory");
    heif_context_set_maximum_image_size_limit(context.get(), largestSide);
    heif_error error = heif_context_read_from_memory_without_copy(context.get(), data, size_t(size), nullptr);
    if (error.code != heif_error_Ok)
        return failed(error.message);
    heif_image_handle* rawHandle = nullptr;
    error = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    const std::unique_ptr<heif_image_handle, HandleRelease> handle(rawHandle);
    if (error.code != heif_error_Ok)
        return failed(error.message);
    // The default options apply the file's rotation, mirroring and crop.
    const std::unique_ptr<heif_decoding_options, OptionsFree> options(heif_decoding_options_alloc());
    heif_image* rawImage = nullptr;
    error = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get());
    const std::unique_ptr<heif_image, ImageRelease> image(rawImage);
    if (error.code != heif_error_Ok)
        return failed(error.message);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    int stride = 0;
    const uint8_t* plane = heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    if (!plane || width <= 0 || height <= 0 || stride < width * 4)
        return failed("no picture in the file");
    const size_t row = size_t(width) * 4;
    pixels.assign(row * size_t(height), 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(pixels.data() + row * size_t(y), plane + size_t(stride) * size_t(y), row);
    answer = jsonText({{"width", width}, {"height", height}, {"pixels", uintptr_t(pixels.data())}, {"error", ""}});
    return answer.c_str();
}
