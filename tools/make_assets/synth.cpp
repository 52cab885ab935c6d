#include "tools/make_assets/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>

namespace synth {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kPeak = 0.9f;  // of full scale; levels are set by sample volumes

// xorshift32 with a fixed seed per instrument: the same noise on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;  // -1 .. 1
    }
private:
    uint32_t state_;
};

ItSample toSample(const char* name, const std::vector<float>& wave, uint32_t rate, int volume) {
    float peak = 0.0f;
    for (float v : wave) peak = std::max(peak, std::fabs(v));
    const float scale = peak > 0.0f ? kPeak * 32767.0f / peak : 0.0f;
    ItSample s;
    s.name = name;
    s.c5Speed = rate;
    s.defaultVolume = volume;
    s.data.reserve(wave.size());
    for (float v : wave) s.data.push_back(static_cast<int16_t>(std::lround(v * scale)));
    return s;
}

// A tonal sample of `frames` frames whose envelope is constant from `settle` seconds on;
// the loop covers the whole cycles after that point.
void loopAfter(ItSample& s, double settleSeconds) {
    const uint32_t settle = static_cast<uint32_t>(settleSeconds * kTonalRate);
    s.loop = true;
    s.loopBegin = (settle / kCycle + 1) * kCycle;
    s.loopEnd = static_cast<uint32_t>(s.data.size());
}

size_t framesFor(double seconds, int cycleMultiple) {
    const size_t unit = static_cast<size_t>(kCycle) * cycleMultiple;
    return (static_cast<size_t>(seconds * kTonalRate) / unit + 1) * unit;
}

// Band-limited additive tone: harmonic h at amplitude amp(h, t) (t in seconds).
std::vector<float> additive(size_t frames, int harmonics, const std::function<double(int, double)>& amp) {
    std::vector<float> out(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kTonalRate;
        const double phase = 2.0 * kPi * static_cast<double>(n % kCycle) / kCycle;
        double v = 0.0;
        for (int h = 1; h <= harmonics; ++h) {
            const double a = amp(h, t);
            if (a != 0.0) v += a * std::sin(h * phase);
        }
        out[n] = static_cast<float>(v);
    }
    return out;
}

// A drum of `seconds` at kDrumRate: voice(t, hiss) per frame, where hiss is white noise
// tilted towards the highs (minus `tilt` times the previous noise value). The last
// `release` seconds fade to zero, so the sample ends in silence.
std::vector<float> drum(double seconds, uint32_t seed, float tilt, double release,
                        const std::function<double(double, float)>& voice) {
    const size_t frames = static_cast<size_t>(seconds * kDrumRate);
    std::vector<float> wave(frames);
    Noise noise(seed);
    float previous = 0.0f;
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kDrumRate;
        const float white = noise.next();
        const float hiss = white - tilt * previous;
        previous = white;
        const double end = std::min(1.0, (seconds - t) / release);
        wave[n] = static_cast<float>(voice(t, hiss) * end);
    }
    return wave;
}

}  // namespace

ItSample lead() {
    const double settle = 0.35;
    auto amp = [settle](int h, double t) {
        const double tt = std::min(t, settle);
        const double attack = std::min(1.0, tt / 0.012);
        const double body = 0.72 + 0.28 * std::exp(-tt / 0.08);
        // Odd harmonics of a square, with a little of the even ones for warmth.
        const double shape = (h % 2 == 1 ? 1.0 : 0.18) / std::pow(h, 1.25);
        return attack * body * shape;
    };
    ItSample s = toSample("lead", additive(framesFor(0.5, 1), 18, amp), kTonalRate, 48);
    loopAfter(s, settle);
    return s;
}

ItSample bell() {
    // Partials of a struck bar: ratio, level, decay time in seconds.
    struct Partial { double ratio, level, decay; };
    const Partial partials[] = {{1.0, 1.0, 0.9}, {2.0, 0.25, 0.5}, {3.0, 0.12, 0.3},
                                {4.2, 0.18, 0.15}, {6.8, 0.06, 0.07}};
    const size_t frames = framesFor(1.6, 1);
    std::vector<float> wave(frames);
    const double f0 = static_cast<double>(kTonalRate) / kCycle;
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kTonalRate;
        const double attack = std::min(1.0, t / 0.002);
        const double tail = std::min(1.0, (1.6 - t) / 0.05);  // reaches 0 at the end
        double v = 0.0;
        for (const Partial& p : partials)
            v += p.level * std::exp(-t / p.decay) * std::sin(2.0 * kPi * f0 * p.ratio * t);
        wave[n] = static_cast<float>(v * attack * std::max(0.0, tail));
    }
    return toSample("bell", wave, kTonalRate, 48);
}

ItSample bass() {
    const double settle = 0.6;
    auto amp = [settle](int h, double t) {
        const double tt = std::min(t, settle);
        const double attack = std::min(1.0, tt / 0.004);
        const double level = 0.55 + 0.45 * std::exp(-tt / 0.15);
        const double bright = 0.25 + 0.75 * std::exp(-tt * h / 0.9);
        return attack * level * bright / h;
    };
    ItSample s = toSample("bass", additive(framesFor(0.8, 1), 40, amp), kTonalRate, 52);
    loopAfter(s, settle);
    return s;
}

ItSample pad() {
    // Over a period of 128 cycles one saw makes 128 turns and the other 129: a slow
    // beat of 13.5 cents that still loops exactly.
    const int period = 128;
    const size_t loopFrames = static_cast<size_t>(kCycle) * period;
    const double attackSeconds = 0.3;
    const size_t frames = framesFor(attackSeconds, period) + loopFrames;
    std::vector<float> wave(frames);
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kTonalRate;
        const double attack = std::min(1.0, t / attackSeconds);
        const double x = static_cast<double>(n % loopFrames) / loopFrames;
        double v = 0.0;
        for (int h = 1; h <= 14; ++h) {
            const double a = 1.0 / std::pow(h, 1.6);
            v += a * (std::sin(2.0 * kPi * h * period * x) + std::sin(2.0 * kPi * h * (period + 1) * x));
        }
        wave[n] = static_cast<float>(v * attack);
    }
    ItSample s = toSample("pad", wave, kTonalRate, 40);
    s.loop = true;
    s.loopBegin = static_cast<uint32_t>(frames - loopFrames);
    s.loopEnd = static_cast<uint32_t>(frames);
    return s;
}

ItSample kick() {
    auto voice = [](double t, float) {
        // Pitch falls from 168 Hz to 48 Hz; the phase is the integral of that frequency.
        const double cycles = 48.0 * t + 120.0 * 0.035 * (1.0 - std::exp(-t / 0.035));
        return std::sin(2.0 * kPi * cycles) * std::exp(-t / 0.16);
    };
    return toSample("kick", drum(0.45, 0x5EED0000u, 0.0f, 0.03, voice), kDrumRate, 60);
}

ItSample snare() {
    auto voice = [](double t, float hiss) {
        const double tone = std::sin(2.0 * kPi * 185.0 * t) * std::exp(-t / 0.04);
        return (0.7 * hiss + 0.6 * tone) * std::exp(-t / 0.07);
    };
    return toSample("snare", drum(0.3, 0x5EED0001u, 0.6f, 0.02, voice), kDrumRate, 36);
}

ItSample hihat() {
    // A full first difference leaves mostly what lies above ~5 kHz.
    auto voice = [](double t, float hiss) { return hiss * std::exp(-t / 0.025); };
    return toSample("hihat", drum(0.12, 0x5EED0002u, 1.0f, 0.01, voice), kDrumRate, 24);
}

ItSample crash() {
    auto voice = [](double t, float hiss) { return hiss * std::exp(-t / 0.55) * std::min(1.0, t / 0.003); };
    return toSample("crash", drum(2.0, 0x5EED0003u, 0.85f, 0.1, voice), kDrumRate, 22);
}

}  // namespace synth
