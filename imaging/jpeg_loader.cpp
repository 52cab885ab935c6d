#include "imaging/jpeg_loader.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

static_assert(JPEG_LIB_VERSION == 62, "the loader is written against the libjpeg 6b interface");

namespace {

// Refused right after the header, before anything is allocated: the show's largest
// picture is 1024 x 768, so these only stop hostile or broken headers.
constexpr uint64_t maxRgbaBytes = uint64_t(256) << 20;
constexpr JDIMENSION maxSide = 16384;
// A progressive file can carry any number of tiny scans, each a full pass over the
// coefficient buffers; past this count it is treated as hostile.
constexpr int maxScans = 1000;

// Our own message for the scan limit, past the library's message codes.
constexpr int firstOwnMessage = 1000;
constexpr int tooManyScansMessage = firstOwnMessage;
const char* const ownMessages[] = {"Progressive JPEG has more than %d scans", nullptr};

// The library hands the hook only its error manager, so the jump buffer must follow
// it directly in one record.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    JpegErrorTrap* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    (*cinfo->err->output_message)(cinfo);
    std::longjmp(trap->jump, 1);
}

void limitScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const j_decompress_ptr dinfo = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (dinfo->input_scan_number > maxScans) {
        cinfo->err->msg_code = tooManyScansMessage;
        cinfo->err->msg_parm.i[0] = maxScans;
        (*cinfo->err->error_exit)(cinfo);
    }
}

// Everything one load creates. It lives in the caller of the frame that arms the trap,
// so nothing in it can be clobbered by the jump, and its destructor cleans up on every
// path: decompressor destroyed, buffers released, file closed.
struct Decode {
    std::FILE* file = nullptr;
    JpegErrorTrap trap{};
    jpeg_progress_mgr progress{};
    jpeg_decompress_struct cinfo{};
    bool decompressorLive = false;
    unsigned char* packed = nullptr;  // height x width x components samples
    uint32_t* rgba = nullptr;         // width x height pixels until the image takes it
    JDIMENSION width = 0;
    JDIMENSION height = 0;

    explicit Decode(std::FILE* f) : file(f) {}
    Decode(const Decode&) = delete;
    Decode& operator=(const Decode&) = delete;
    ~Decode()
    {
        destroyDecompressor();
        std::free(packed);
        Image::freePixels(rgba);
        std::fclose(file);
    }
    void destroyDecompressor()
    {
        if (decompressorLive)
            jpeg_destroy_decompress(&cinfo);
        decompressorLive = false;
    }
};

bool acceptableSize(JDIMENSION width, JDIMENSION height)
{
    return width <= maxSide && height <= maxSide && uint64_t(width) * height * 4u <= maxRgbaBytes;
}

// Returns true with job.rgba holding width x height RGBA pixels, top row first.
// The only local that the jump could clobber is the reference, which never changes.
bool decode(Decode& job)
{
    job.cinfo.err = jpeg_std_error(&job.trap.manager);
    job.trap.manager.error_exit = jpegErrorExit;
    job.trap.manager.addon_message_table = ownMessages;
    job.trap.manager.first_addon_message = firstOwnMessage;
    job.trap.manager.last_addon_message = tooManyScansMessage;

    if (setjmp(job.trap.jump))
        return false;

    job.decompressorLive = true;
    jpeg_CreateDecompress(&job.cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    job.progress.progress_monitor = limitScans;
    job.cinfo.progress = &job.progress;
    jpeg_stdio_src(&job.cinfo, job.file);
    jpeg_read_header(&job.cinfo, TRUE);
    job.width = job.cinfo.image_width;
    job.height = job.cinfo.image_height;
    if (!acceptableSize(job.width, job.height))
        return false;

    jpeg_start_decompress(&job.cinfo);
    const int components = job.cinfo.output_components;
    const JDIMENSION stride = job.cinfo.output_width * JDIMENSION(components);
    JSAMPARRAY row = (*job.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&job.cinfo),
                                                     JPOOL_IMAGE, stride, 1);
    const size_t packedRowBytes = size_t(job.width) * size_t(components);
    job.packed = static_cast<unsigned char*>(std::malloc(size_t(job.height) * packedRowBytes));
    if (!job.packed)
        return false;
    for (JDIMENSION r = 0; job.cinfo.output_scanline < job.cinfo.output_height; ++r) {
        jpeg_read_scanlines(&job.cinfo, row, 1);
        if (r < job.height)
            std::memcpy(job.packed + size_t(r) * packedRowBytes, row[0],
                        stride < packedRowBytes ? size_t(stride) : packedRowBytes);
    }
    jpeg_finish_decompress(&job.cinfo);
    job.destroyDecompressor();

    if (components != 1 && components != 3)
        return false;
    job.rgba = Image::allocatePixels(int32_t(job.width), int32_t(job.height));
    if (!job.rgba)
        return false;
    const size_t count = size_t(job.width) * job.height;
    const unsigned char* src = job.packed;
    unsigned char* dst = reinterpret_cast<unsigned char*>(job.rgba);
    if (components == 1) {
        for (size_t i = 0; i < count; ++i, dst += 4) {
            dst[0] = dst[1] = dst[2] = src[i];
            dst[3] = 255;
        }
    } else {
        for (size_t i = 0; i < count; ++i, src += 3, dst += 4) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 255;
        }
    }
    return true;
}

}  // namespace

bool JpegLoader::load(const char* path, Image& image)
{
    std::FILE* file = std::fopen(path, "rb");
    if (!file)
        return false;
    Decode job(file);
    if (!decode(job))
        return false;
    image.install(job.rgba, int32_t(job.width), int32_t(job.height));
    job.rgba = nullptr;
    return true;
}
