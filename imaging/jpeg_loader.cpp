#include "imaging/jpeg_loader.h"

#include "imaging/regular_file.h"

#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <immintrin.h>

#include <jerror.h>
#include <jpeglib.h>

static_assert(JPEG_LIB_VERSION == 62, "the loader is written against the libjpeg 6b interface");
static_assert(JpegLoader::errorCapacity >= JMSG_LENGTH_MAX, "a decoder message must fit the loader's text");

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

// The library hands the hooks only its error manager, so the jump buffer and the place
// for the message must follow it directly in one record.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char* message;  // JMSG_LENGTH_MAX bytes: the fatal error's text
};

// The library's text, starting lower-case like the loader's own reasons unless it starts
// with an abbreviation ("JPEG datastream ...").
void takeMessage(j_common_ptr cinfo, char* text)
{
    (*cinfo->err->format_message)(cinfo, text);
    if (std::isupper(static_cast<unsigned char>(text[0])) && std::islower(static_cast<unsigned char>(text[1])))
        text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
}

[[noreturn]] void jpegErrorExit(j_common_ptr cinfo)
{
    JpegErrorTrap* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    takeMessage(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

// Warnings (data cut short, a bad marker the library skips) still give a picture; the
// caller sees success, and nothing is printed.
void dropWarning(j_common_ptr) {}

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
// path: decompressor destroyed, pixel buffer released, file closed.
struct Decode {
    std::FILE* file = nullptr;
    JpegErrorTrap trap{};
    jpeg_progress_mgr progress{};
    jpeg_decompress_struct cinfo{};
    bool decompressorLive = false;
    uint32_t* rgba = nullptr;  // width x height pixels until the image takes it
    JDIMENSION width = 0;
    JDIMENSION height = 0;

    Decode(std::FILE* f, char* message) : file(f) { trap.message = message; }
    Decode(const Decode&) = delete;
    Decode& operator=(const Decode&) = delete;
    ~Decode()
    {
        destroyDecompressor();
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

void refuse(Decode& job, const char* format, unsigned a = 0, unsigned b = 0)
{
    std::snprintf(job.trap.message, JpegLoader::errorCapacity, format, a, b);
}

void expandGrey(const JSAMPLE* grey, uint32_t* out, JDIMENSION count)
{
    for (JDIMENSION i = 0; i < count; ++i)
        out[i] = uint32_t(grey[i]) * 0x010101u | 0xFF000000u;
}

// Four bytes read, three used: the last pixel of a row is done bytewise so that no read
// passes the row's end.
void expandRgb(const JSAMPLE* rgb, uint32_t* out, JDIMENSION count)
{
    if (count == 0)
        return;
    for (JDIMENSION i = 0; i + 1 < count; ++i) {
        uint32_t pixel;
        std::memcpy(&pixel, rgb + 3 * size_t(i), 4);
        out[i] = pixel | 0xFF000000u;
    }
    const JSAMPLE* last = rgb + 3 * size_t(count - 1);
    out[count - 1] = uint32_t(last[0]) | uint32_t(last[1]) << 8 | uint32_t(last[2]) << 16 | 0xFF000000u;
}

__attribute__((target("ssse3"))) void expandRgbSsse3(const JSAMPLE* rgb, uint32_t* out, JDIMENSION count)
{
    // Sixteen bytes hold five whole pixels; four of them are spread per step.
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int32_t(0xFF000000u));
    JDIMENSION i = 0;
    for (; i + 6 <= count; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgb + 3 * size_t(i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(_mm_shuffle_epi8(v, spread), opaque));
    }
    expandRgb(rgb + 3 * size_t(i), out + i, count - i);
}

// Returns true with job.rgba holding width x height RGBA pixels, top row first.
// The only local that the jump could clobber is the reference, which never changes.
bool decode(Decode& job)
{
    job.cinfo.err = jpeg_std_error(&job.trap.manager);
    job.trap.manager.error_exit = jpegErrorExit;
    job.trap.manager.output_message = dropWarning;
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
    if (!acceptableSize(job.width, job.height)) {
        refuse(job, "%u x %u is larger than the show can use", job.width, job.height);
        return false;
    }
    if (job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK) {
        refuse(job, "CMYK colour is not supported");
        return false;
    }
    if (job.cinfo.num_components != 1 && job.cinfo.num_components != 3) {
        refuse(job, "%u colour components are not supported", unsigned(job.cinfo.num_components));
        return false;
    }

    jpeg_start_decompress(&job.cinfo);
    const int components = job.cinfo.output_components;
    const JDIMENSION stride = job.cinfo.output_width * JDIMENSION(components);
    JSAMPARRAY row = (*job.cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&job.cinfo),
                                                     JPOOL_IMAGE, stride, 1);
    // Rows go straight from the library's row into the pixels while they are in cache.
    const bool wanted = components == 1 || components == 3;
    if (wanted) {
        job.rgba = Image::allocatePixels(int32_t(job.width), int32_t(job.height));
        if (!job.rgba) {
            refuse(job, "no memory for %u x %u pixels", job.width, job.height);
            return false;
        }
    }
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    const JDIMENSION pixels = job.cinfo.output_width < job.width ? job.cinfo.output_width : job.width;
    for (JDIMENSION r = 0; job.cinfo.output_scanline < job.cinfo.output_height; ++r) {
        jpeg_read_scanlines(&job.cinfo, row, 1);
        if (!wanted || r >= job.height)
            continue;
        uint32_t* out = job.rgba + size_t(r) * job.width;
        if (components == 1)
            expandGrey(row[0], out, pixels);
        else if (ssse3)
            expandRgbSsse3(row[0], out, pixels);
        else
            expandRgb(row[0], out, pixels);
    }
    jpeg_finish_decompress(&job.cinfo);
    job.destroyDecompressor();
    if (!wanted)
        refuse(job, "%u colour components are not supported", unsigned(components));
    return wanted;
}

}  // namespace

bool JpegLoader::load(const char* path, Image& image)
{
    error_[0] = '\0';
    const char* reason = nullptr;
    std::FILE* file = openRegularFile(path, reason);
    if (!file) {
        std::snprintf(error_, sizeof error_, "%s", reason);
        return false;
    }
    Decode job(file, error_);
    if (!decode(job)) {
        if (!error_[0])
            std::snprintf(error_, sizeof error_, "cannot be decoded");
        return false;
    }
    image.install(job.rgba, int32_t(job.width), int32_t(job.height));
    job.rgba = nullptr;
    return true;
}

const char* JpegLoader::missingFileReason()
{
    return noSuchFileReason;
}
