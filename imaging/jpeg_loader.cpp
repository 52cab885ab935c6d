#include "imaging/jpeg_loader.h"

#include "imaging/regular_file.h"

#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

static_assert(JPEG_LIB_VERSION == 62, "the loader is written against the libjpeg 6b interface");
static_assert(JpegLoader::errorCapacity >= JMSG_LENGTH_MAX, "a decoder message must fit the loader's text");

// The loader's budget counts source pixels once per scan that the decoder reads: one
// pass for an ordinary file, one per scan for a progressive one, each a pass over the
// whole picture. 2^29 is nine 24-megapixel photos with the notes and masks, or nine
// 5-megapixel progressive ones of ten scans; about two seconds of decoding on a 2.6 GHz core.
const uint64_t JpegLoader::defaultSourcePixelBudget = uint64_t(1) << 29;

namespace {

// The decoder scales by n/8 at best 1/8, so this is the largest side that still fits
// largestUsefulSide; larger headers are refused before anything is allocated.
constexpr JDIMENSION largestSourceSide = JDIMENSION(JpegLoader::largestUsefulSide) * 8;
// A progressive (or otherwise multi-scan) file is held whole as coefficients, 128 bytes
// per 8 x 8 block of each component, until its last scan: 192 MiB is a 64-megapixel
// photo with the usual half-size colour.
constexpr uint64_t largestCoefficientBytes = uint64_t(192) << 20;
// Progressive files need about ten scans; past this many even a small one is hostile.
constexpr int maxScans = 1000;

// Our own messages, past the library's message codes.
constexpr int firstOwnMessage = 1000;
constexpr int tooManyScansMessage = firstOwnMessage;
constexpr int budgetSpentMessage = firstOwnMessage + 1;
const char* const ownMessages[] = {"progressive JPEG has more than %d scans",
                                   "the decoding budget is spent at scan %d", nullptr};

// The library hands the hooks only its error manager, so the jump buffer and the place
// for the message must follow it directly in one record.
struct JpegErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char* message;           // JpegLoader::errorCapacity bytes: the fatal error's text
    uint64_t* budgetLeft;    // the loader's source pixels left to decode
    uint64_t sourcePixels;   // what one scan of this file costs
    int scansCharged;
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

[[noreturn]] void ownError(j_common_ptr cinfo, int code, int number)
{
    cinfo->err->msg_code = code;
    cinfo->err->msg_parm.i[0] = number;
    (*cinfo->err->error_exit)(cinfo);
    std::abort();  // error_exit never returns
}

// Called as the decoder goes; each scan is charged to the budget when it begins.
void chargeScans(j_common_ptr cinfo)
{
    if (!cinfo->is_decompressor)
        return;
    const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
    JpegErrorTrap* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    while (trap->scansCharged < scan) {
        if (trap->scansCharged == maxScans)
            ownError(cinfo, tooManyScansMessage, maxScans);
        if (*trap->budgetLeft < trap->sourcePixels)
            ownError(cinfo, budgetSpentMessage, trap->scansCharged + 1);
        *trap->budgetLeft -= trap->sourcePixels;
        ++trap->scansCharged;
    }
}

// Everything one load creates. It lives in the caller of the frame that arms the trap,
// so nothing in it can be clobbered by the jump, and its destructor cleans up on every
// path: decompressor destroyed, pixel block released, file closed.
struct Decode {
    std::FILE* file = nullptr;
    JpegErrorTrap trap{};
    jpeg_progress_mgr progress{};
    jpeg_decompress_struct cinfo{};
    bool decompressorLive = false;
    uint32_t* rgba = nullptr;  // width x height pixels until the image takes it
    JDIMENSION width = 0;
    JDIMENSION height = 0;

    Decode(std::FILE* f, char* message, uint64_t* budgetLeft) : file(f)
    {
        trap.message = message;
        trap.budgetLeft = budgetLeft;
    }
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
    void refuse(const char* text) { std::snprintf(trap.message, JpegLoader::errorCapacity, "%s", text); }
    void refuseSize(const char* what)
    {
        std::snprintf(trap.message, JpegLoader::errorCapacity, "%u x %u is larger than %s", cinfo.image_width,
                      cinfo.image_height, what);
    }
};

uint64_t coefficientBytes(const jpeg_decompress_struct& cinfo)
{
    uint64_t bytes = 0;
    for (int c = 0; c < cinfo.num_components; ++c)
        bytes += uint64_t(cinfo.comp_info[c].width_in_blocks) * cinfo.comp_info[c].height_in_blocks * sizeof(JBLOCK);
    return bytes;
}

// Checks what the header promises against the bounds and picks the output: RGBA straight
// from the decoder, at the largest n/8 scale that fits largestUsefulSide.
bool planOutput(Decode& job)
{
    jpeg_decompress_struct& cinfo = job.cinfo;
    if (cinfo.image_width > largestSourceSide || cinfo.image_height > largestSourceSide) {
        job.refuseSize("the show can use");
        return false;
    }
    const uint64_t sourcePixels = uint64_t(cinfo.image_width) * cinfo.image_height;
    if (sourcePixels > *job.trap.budgetLeft) {
        job.refuseSize("what is left of the decoding budget");
        return false;
    }
    if (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) {
        job.refuse("CMYK colour is not supported");
        return false;
    }
    if (cinfo.jpeg_color_space != JCS_GRAYSCALE && cinfo.jpeg_color_space != JCS_YCbCr &&
        cinfo.jpeg_color_space != JCS_RGB) {
        std::snprintf(job.trap.message, JpegLoader::errorCapacity, "%d colour components are not supported",
                      cinfo.num_components);
        return false;
    }
    if (jpeg_has_multiple_scans(&cinfo) && coefficientBytes(cinfo) > largestCoefficientBytes) {
        job.refuseSize("the show can use in a progressive file");
        return false;
    }
    // The first scan is paid here, so that a file too large for what is left is refused
    // by its size before anything is decoded.
    job.trap.sourcePixels = sourcePixels;
    job.trap.scansCharged = 1;
    *job.trap.budgetLeft -= sourcePixels;

    cinfo.out_color_space = JCS_EXT_RGBA;  // R, G, B, 255 per pixel, grey spread to all three
    const JDIMENSION largest = JDIMENSION(JpegLoader::largestUsefulSide);
    for (unsigned eighths = 8; eighths >= 1; --eighths) {
        cinfo.scale_num = eighths;
        cinfo.scale_denom = 8;
        jpeg_calc_output_dimensions(&cinfo);
        if (cinfo.output_width <= largest && cinfo.output_height <= largest)
            break;
    }
    return true;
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
    job.trap.manager.last_addon_message = budgetSpentMessage;

    if (setjmp(job.trap.jump))
        return false;

    job.decompressorLive = true;
    jpeg_CreateDecompress(&job.cinfo, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
    job.progress.progress_monitor = chargeScans;
    job.cinfo.progress = &job.progress;
    jpeg_stdio_src(&job.cinfo, job.file);
    jpeg_read_header(&job.cinfo, TRUE);
    if (!planOutput(job))
        return false;

    // The block is allocated once the output size is known, and the decoder writes its
    // rows straight into it.
    job.width = job.cinfo.output_width;
    job.height = job.cinfo.output_height;
    job.rgba = Image::allocatePixels(int32_t(job.width), int32_t(job.height));
    if (!job.rgba) {
        std::snprintf(job.trap.message, JpegLoader::errorCapacity, "no memory for %u x %u pixels", job.width,
                      job.height);
        return false;
    }
    jpeg_start_decompress(&job.cinfo);
    if (job.cinfo.output_components != 4 || job.cinfo.output_width != job.width ||
        job.cinfo.output_height != job.height) {
        job.refuse("the decoder gave another size than it announced");
        return false;
    }
    JSAMPARRAY rows = static_cast<JSAMPARRAY>((*job.cinfo.mem->alloc_small)(
        reinterpret_cast<j_common_ptr>(&job.cinfo), JPOOL_IMAGE, sizeof(JSAMPROW) * job.height));
    for (JDIMENSION r = 0; r < job.height; ++r)
        rows[r] = reinterpret_cast<JSAMPROW>(job.rgba + size_t(r) * job.width);
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        const JDIMENSION done = job.cinfo.output_scanline;
        jpeg_read_scanlines(&job.cinfo, rows + done, job.height - done);
    }
    jpeg_finish_decompress(&job.cinfo);
    job.destroyDecompressor();
    return true;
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
    Decode job(file, error_, &budgetLeft_);
    if (!decode(job)) {
        if (!error_[0])
            std::snprintf(error_, sizeof error_, "cannot be decoded");
        return false;
    }
    image.install(job.rgba, int32_t(job.width), int32_t(job.height));
    job.rgba = nullptr;
    // At most largestSourceSide a side once decoded.
    sourceWidth_ = int32_t(job.cinfo.image_width);
    sourceHeight_ = int32_t(job.cinfo.image_height);
    return true;
}

const char* JpegLoader::missingFileReason()
{
    return noSuchFileReason;
}
