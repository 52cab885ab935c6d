// The maker page's AAC-LC encoder, a program of its own packed into the maker's page
// only: the video's sound where the browser's AudioEncoder offers no AAC (Debian's
// chromium). VisualOn's encoder (vo-aacenc) turns each 1024 frames of 16-bit stereo into
// one raw AAC frame, without ADTS headers, as MP4 carries them. Each call fails by
// returning a negative number and changes nothing the page already holds.
#include <voAAC.h>
#include <cmnMemory.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

constexpr int framesPerPacket = 1024;  // AAC-LC: sample frames per packet
// The largest AAC frame is 6144 bits a channel.
constexpr int largestPacket = 6144 / 8 * 2;

// One encoder, with the memory functions it allocates through; closed with it.
class AacEncoder {
public:
    AacEncoder() = default;
    ~AacEncoder() { close(); }
    AacEncoder(const AacEncoder&) = delete;
    AacEncoder& operator=(const AacEncoder&) = delete;

    bool open(int rate, int channels, int bitRate)
    {
        close();
        voGetAACEncAPI(&api);
        memory.Alloc = cmnMemAlloc;
        memory.Copy = cmnMemCopy;
        memory.Free = cmnMemFree;
        memory.Set = cmnMemSet;
        memory.Check = cmnMemCheck;
        VO_CODEC_INIT_USERDATA user{};
        user.memflag = VO_IMF_USERMEMOPERATOR;
        user.memData = &memory;
        if (api.Init(&handle, VO_AUDIO_CodingAAC, &user) != VO_ERR_NONE) {
            handle = nullptr;
            return false;
        }
        AACENC_PARAM params{};
        params.sampleRate = rate;
        params.bitRate = bitRate;
        params.nChannels = static_cast<short>(channels);
        params.adtsUsed = 0;
        if (api.SetParam(handle, VO_PID_AAC_ENCPARAM, &params) != VO_ERR_NONE) {
            close();
            return false;
        }
        this->channels = channels;
        return true;
    }

    // One packet's frames in, its AAC frame out; false on the encoder's error.
    bool encode(const int16_t* pcm, std::vector<uint8_t>& packet)
    {
        if (!handle)
            return false;
        VO_CODECBUFFER input{};
        input.Buffer = reinterpret_cast<VO_PBYTE>(const_cast<int16_t*>(pcm));
        input.Length = static_cast<VO_U32>(framesPerPacket * channels * sizeof(int16_t));
        if (api.SetInputData(handle, &input) != VO_ERR_NONE)
            return false;
        packet.resize(largestPacket);
        VO_CODECBUFFER output{};
        output.Buffer = packet.data();
        output.Length = static_cast<VO_U32>(packet.size());
        VO_AUDIO_OUTPUTINFO info{};
        if (api.GetOutputData(handle, &output, &info) != VO_ERR_NONE)
            return false;
        packet.resize(output.Length);
        return true;
    }

    void close()
    {
        if (handle)
            api.Uninit(handle);
        handle = nullptr;
    }

private:
    VO_AUDIO_CODECAPI api{};
    VO_MEM_OPERATOR memory{};
    VO_HANDLE handle = nullptr;
    int channels = 2;
};

AacEncoder encoder;
// The page writes a packet's frames here and reads the packet from `packet`.
std::vector<int16_t> input;
std::vector<uint8_t> packet;

}  // namespace

// A new encoder: `rate` Hz, 1 or 2 channels, `bitRate` bits a second. Returns the address
// of the input (1024 interleaved frames of 16-bit samples), 0 when the encoder refuses.
extern "C" int16_t* intro_aac_open(int rate, int channels, int bitRate)
{
    if (channels < 1 || channels > 2 || !encoder.open(rate, channels, bitRate))
        return nullptr;
    input.assign(static_cast<size_t>(framesPerPacket * channels), 0);
    return input.data();
}

// The input's frames as one AAC frame: its size in bytes (at intro_aac_packet()), or -1.
extern "C" int intro_aac_encode()
{
    return encoder.encode(input.data(), packet) ? static_cast<int>(packet.size()) : -1;
}

extern "C" const uint8_t* intro_aac_packet()
{
    return packet.data();
}

extern "C" void intro_aac_close()
{
    encoder.close();
}
