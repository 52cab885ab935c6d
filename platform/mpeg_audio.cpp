#include "platform/mpeg_audio.h"

#include <mpg123.h>

#include <cerrno>
#include <cstdio>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace sound {

namespace {

ssize_t readDescriptor(void* user, void* out, size_t count)
{
    const int fd = *static_cast<int*>(user);
    for (;;) {
        const auto got = ::read(fd, out, static_cast<unsigned>(count < (1u << 20) ? count : (1u << 20)));
        if (got < 0 && errno == EINTR)
            continue;
        return got;
    }
}

off_t seekDescriptor(void* user, off_t offset, int whence)
{
    return ::lseek(*static_cast<int*>(user), offset, whence);
}

}  // namespace

struct MpegAudio::Handle {
    mpg123_handle* decoder = nullptr;
    int fd = -1;
    ~Handle()
    {
        if (decoder) {
            mpg123_close(decoder);
            mpg123_delete(decoder);
        }
    }
};

MpegAudio::MpegAudio() = default;
MpegAudio::~MpegAudio() = default;

bool MpegAudio::open(int fd, std::string& reason)
{
    handle.reset();
    auto next = std::make_unique<Handle>();
    next->fd = fd;
    int error = MPG123_OK;
    // A no-op since mpg123 1.27, but older ones need it, once, before any handle.
    mpg123_init();
    next->decoder = mpg123_new(nullptr, &error);
    if (!next->decoder) {
        reason = mpg123_plain_strerror(error);
        return false;
    }
    mpg123_handle* mh = next->decoder;
    // libsndfile's own settings, so that a song sounds the same either way: float
    // samples, the encoder's delay and padding trimmed, no resampling, and a second
    // stream glued on after the first (a different format) ends the song. Quiet: the
    // show's one line is the reason given here. ID3v2 tags (a phone's song can carry
    // megabytes of cover art) are skipped unread.
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS | MPG123_NO_FRANKENSTEIN | MPG123_SKIP_ID3V2,
                 0.0);
    mpg123_param(mh, MPG123_REMOVE_FLAGS, MPG123_AUTO_RESAMPLE, 0.0);
    mpg123_format_none(mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (::lseek(fd, 0, SEEK_SET) != 0 || mpg123_replace_reader_handle(mh, readDescriptor, seekDescriptor, nullptr) != MPG123_OK ||
        mpg123_open_handle(mh, &next->fd) != MPG123_OK || mpg123_scan(mh) != MPG123_OK) {
        reason = mpg123_strerror(mh);
        return false;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(mh, &rate, &channels, &encoding) != MPG123_OK || encoding != MPG123_ENC_FLOAT_32) {
        reason = mpg123_strerror(mh);
        return false;
    }
    const off_t length = mpg123_length(mh);
    sampleRate = static_cast<int>(rate);
    channelCount = channels;
    frameCount = length > 0 ? static_cast<int64_t>(length) : 0;
    handle = std::move(next);
    return true;
}

int64_t MpegAudio::read(float* out, int64_t frames)
{
    if (!handle || frames <= 0)
        return 0;
    const size_t frameBytes = sizeof(float) * static_cast<size_t>(channelCount);
    const size_t wanted = static_cast<size_t>(frames) * frameBytes;
    size_t done = 0;
    while (done < wanted) {
        size_t got = 0;
        const int status =
            mpg123_read(handle->decoder, reinterpret_cast<unsigned char*>(out) + done, wanted - done, &got);
        done += got;
        // MPG123_DONE at the end; a new format or an error part way ends the song there.
        if (status != MPG123_OK || got == 0)
            break;
    }
    return static_cast<int64_t>(done / frameBytes);
}

bool MpegAudio::seek(int64_t frame)
{
    return handle && mpg123_seek(handle->decoder, static_cast<off_t>(frame), SEEK_SET) >= 0;
}

}  // namespace sound
