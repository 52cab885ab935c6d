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
    const size_t frames = static_cast<size_t>(0.45 * kDrumRate);
    std::vector<float> wave(frames);
    double phase = 0.0;
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kDrumRate;
        const double freq = 48.0 + 120.0 * std::exp(-t / 0.035);
        phase += 2.0 * kPi * freq / kDrumRate;
        const double env = std::exp(-t / 0.16) * std::min(1.0, (0.45 - t) / 0.03);
        wave[n] = static_cast<float>(std::sin(phase) * env);
    }
    return toSample("kick", wave, kDrumRate, 60);
}

ItSample snare() {
    const size_t frames = static_cast<size_t>(0.3 * kDrumRate);
    std::vector<float> wave(frames);
    Noise noise(0x5EED0001u);
    float previous = 0.0f;
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kDrumRate;
        const float white = noise.next();
        const float bright = white - 0.6f * previous;  // tilt towards the highs
        previous = white;
        const double tone = std::sin(2.0 * kPi * 185.0 * t) * std::exp(-t / 0.04);
        const double env = std::exp(-t / 0.07) * std::min(1.0, (0.3 - t) / 0.02);
        wave[n] = static_cast<float>((0.7 * bright + 0.6 * tone) * env);
    }
    return toSample("snare", wave, kDrumRate, 36);
}

ItSample hihat() {
    const size_t frames = static_cast<size_t>(0.12 * kDrumRate);
    std::vector<float> wave(frames);
    Noise noise(0x5EED0002u);
    float previous = 0.0f;
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kDrumRate;
        const float white = noise.next();
        const float high = white - previous;  // first difference: above ~5 kHz
        previous = white;
        const double env = std::exp(-t / 0.025) * std::min(1.0, (0.12 - t) / 0.01);
        wave[n] = static_cast<float>(high * env);
    }
    return toSample("hihat", wave, kDrumRate, 24);
}

ItSample crash() {
    const size_t frames = static_cast<size_t>(2.0 * kDrumRate);
    std::vector<float> wave(frames);
    Noise noise(0x5EED0003u);
    float previous = 0.0f;
    for (size_t n = 0; n < frames; ++n) {
        const double t = static_cast<double>(n) / kDrumRate;
        const float white = noise.next();
        const float high = white - 0.85f * previous;
        previous = white;
        const double env = std::exp(-t / 0.55) * std::min(1.0, t / 0.003) * std::min(1.0, (2.0 - t) / 0.1);
        wave[n] = static_cast<float>(high * env);
    }
    return toSample("crash", wave, kDrumRate, 22);
}

}  // namespace synth
