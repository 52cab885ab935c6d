#include "tools/make_assets/song.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "tools/make_assets/synth.h"

namespace {

// 3/4 time, four rows to the beat; at speed 6 the tempo is the beats per minute.
constexpr int kBeat = 4;          // rows
constexpr int kBar = 3 * kBeat;   // rows
constexpr int kSpeed = 6;         // ticks per row
constexpr int kTempo = 92;        // beats per minute
constexpr int kPatternRows = 4 * kBar;
constexpr int kMinPatternRows = 32;  // the format's smallest pattern

enum Channel { kLead, kHarmony, kBass, kPadLow, kPadMid, kPadHigh, kArp, kKick, kSnare, kHat, kCrash, kControl, kChannels };
const std::vector<int> kPan = {32, 42, 32, 18, 32, 46, 22, 32, 28, 44, 24, 32};

enum SampleNumber { kLeadSample = 1, kBellSample, kBassSample, kPadSample, kKickSample, kSnareSample, kHatSample, kCrashSample };

constexpr int kEffectTempo = 20;      // T
constexpr int kEffectSpecial = 19;    // S; SCx cuts the note after x ticks
constexpr int kRest = -100;

// Pitches are semitones above the key's tonic; the tonic of C major is note 60, middle C.
struct Note { int pitch; int rows; };
using Line = std::vector<Note>;

// Chord: root and three tones, as pitch classes relative to the tonic.
struct Chord { int root; std::array<int, 3> tones; };
const Chord I{0, {0, 4, 7}};
const Chord I7{0, {4, 10, 0}};
const Chord ii{2, {2, 5, 9}};
const Chord IV{5, {5, 9, 0}};
const Chord V{7, {7, 11, 2}};
const Chord V7{7, {11, 5, 7}};
const Chord vi{9, {9, 0, 4}};
using Changes = std::vector<Chord>;  // one chord per beat

const Line kPickup = {{-5, 3}, {-5, 1}};
// The birthday song from its first downbeat; the last beat is left for the next pickup.
const Line kTheme = {
    {-3, 4}, {-5, 4}, {0, 4},   {-1, 8}, {-5, 3}, {-5, 1},
    {-3, 4}, {-5, 4}, {2, 4},   {0, 8},  {-5, 3}, {-5, 1},
    {7, 4},  {4, 4},  {0, 4},   {-1, 4}, {-3, 4}, {5, 3}, {5, 1},
    {4, 4},  {0, 4},  {2, 4},   {0, 8},  {kRest, 4}};
// The same tune with passing notes in eighths.
const Line kThemeOrnamented = {
    {-3, 4}, {-5, 2}, {-3, 2}, {0, 4},   {-1, 4}, {0, 2}, {-1, 2}, {-5, 3}, {-5, 1},
    {-3, 4}, {-5, 2}, {-1, 2}, {2, 4},   {0, 4}, {4, 2}, {2, 2}, {-5, 3}, {-5, 1},
    {7, 4},  {4, 2}, {5, 2}, {4, 2}, {0, 2},   {-1, 2}, {0, 2}, {-3, 4}, {5, 3}, {5, 1},
    {4, 4},  {0, 2}, {4, 2}, {2, 4},   {0, 8}, {kRest, 4}};
// Our own tune for the interludes, over I vi IV V | I vi ii V7.
const Line kInterlude = {
    {4, 4}, {7, 4}, {12, 4},   {12, 6}, {11, 2}, {9, 4},   {9, 4}, {12, 4}, {17, 4},   {14, 8}, {11, 4},
    {12, 4}, {7, 4}, {4, 4},   {9, 6}, {7, 2}, {4, 4},     {5, 4}, {9, 4}, {12, 4},    {11, 8}, {kRest, 4}};

Changes bars(std::initializer_list<Chord> perBar) {
    Changes c;
    for (const Chord& chord : perBar) c.insert(c.end(), 3, chord);
    return c;
}

const Changes kThemeChanges = [] {
    Changes c = bars({I, V7, V7, I, I7, IV, I, I});
    c[6 * 3 + 2] = V7;  // "to" over the dominant
    return c;
}();
const Changes kInterludeChanges = bars({I, vi, IV, V, I, vi, ii, V7});

int lengthOf(const Line& line) {
    int rows = 0;
    for (const Note& n : line) rows += n.rows;
    return rows;
}

// Diatonic third below in the major scale, for the harmony voice.
int thirdBelow(int pitch) {
    static const int scale[] = {0, 2, 4, 5, 7, 9, 11};
    const int octave = (pitch + 120) / 12 - 10;
    const int pc = pitch - 12 * octave;
    int degree = 0;
    while (degree < 6 && scale[degree + 1] <= pc) ++degree;
    const int target = degree - 2;
    return 12 * octave + (target >= 0 ? scale[target] : scale[target + 7] - 12);
}

Line thirdsBelow(const Line& line) {
    Line out;
    for (const Note& n : line) out.push_back({n.pitch == kRest ? kRest : thirdBelow(n.pitch), n.rows});
    return out;
}

// Pitch class pc placed in [low, low + 12).
int inRange(int pc, int low) {
    return low + ((pc - low) % 12 + 12) % 12;
}

class Score {
public:
    explicit Score(int rows) : rows_(static_cast<size_t>(rows)) {}

    int rows() const { return static_cast<int>(rows_.size()); }
    ItCell& at(int row, int channel) { return rows_.at(static_cast<size_t>(row))[channel]; }

    void note(int row, int channel, int note, int sample, int volume) {
        ItCell& c = at(row, channel);
        c.note = note;
        c.sample = sample;
        c.volume = volume;
    }
    void cut(int row, int channel) {
        ItCell& c = at(row, channel);
        c.note = ItCell::kNoteCut;
        c.sample = 0;
        c.volume = -1;
    }
    void tempo(int row, int bpm) {
        ItCell& c = at(row, kControl);
        c.effect = kEffectTempo;
        c.param = bpm;
    }

    // Plays `line` from `row`. Detached notes (the sustained lead) leave two ticks of air
    // before the next one and stop at rests; struck ones (the music box) ring on.
    void melody(int row, int channel, const Line& line, int tonic, int sample, int volume, bool detached) {
        for (const Note& n : line) {
            if (n.pitch == kRest) {
                if (detached) cut(row, channel);
            } else {
                note(row, channel, tonic + n.pitch, sample, volume);
                if (detached) {
                    ItCell& last = at(row + n.rows - 1, channel);
                    last.effect = kEffectSpecial;
                    last.param = 0xC0 | (n.rows == 1 ? 5 : 4);
                }
            }
            row += n.rows;
        }
    }

    // Held three-voice chords, restruck on every downbeat and whenever the chord changes.
    void pad(int row, const Changes& changes, int tonic, int volume) {
        for (size_t beat = 0; beat < changes.size(); ++beat) {
            const Chord& chord = changes[beat];
            const bool same = beat > 0 && changes[beat - 1].root == chord.root && changes[beat - 1].tones == chord.tones;
            if (same && beat % 3 != 0) continue;
            const int r = row + static_cast<int>(beat) * kBeat;
            for (int v = 0; v < 3; ++v)
                note(r, kPadLow + v, inRange(tonic + chord.tones[v], tonic - 9), kPadSample, volume);
        }
    }

    enum class BassStyle { Held, Waltz };
    void bass(int row, const Changes& changes, int tonic, int volume, BassStyle style) {
        for (size_t bar = 0; bar * 3 < changes.size(); ++bar) {
            const int r = row + static_cast<int>(bar) * kBar;
            const Chord& first = changes[bar * 3];
            const Chord& last = changes[bar * 3 + 2];
            const int low = tonic - 24;  // C2 .. B2 for C major
            note(r, kBass, inRange(tonic + first.root, low), kBassSample, volume);
            if (style == BassStyle::Held) continue;
            cut(r + kBeat + 2, kBass);
            const bool changed = last.root != first.root;
            const int third = changed ? inRange(tonic + last.root, low) : inRange(tonic + first.root + 7, low);
            note(r + 2 * kBeat, kBass, third, kBassSample, volume - 6);
        }
    }

    // Broken chords in eighths, an octave and more above the melody's tonic.
    void arpeggio(int row, const Changes& changes, int tonic, int volume) {
        static const int order[] = {0, 1, 2, 1, 2, 1};
        for (size_t beat = 0; beat < changes.size(); ++beat) {
            const Chord& chord = changes[beat];
            std::array<int, 3> up{};
            for (int v = 0; v < 3; ++v) up[v] = inRange(tonic + chord.tones[v], tonic + 12);
            std::sort(up.begin(), up.end());
            for (int half = 0; half < 2; ++half) {
                const int step = order[(beat % 3) * 2 + half];
                note(row + static_cast<int>(beat) * kBeat + half * 2, kArp, up[step], kBellSample, volume - (half ? 4 : 0));
            }
        }
    }

    enum class Groove { Waltz, Light, Fill };
    void drums(int row, int barCount, Groove groove, int volume) {
        for (int bar = 0; bar < barCount; ++bar) {
            const int r = row + bar * kBar;
            const bool fill = groove == Groove::Fill || (groove == Groove::Waltz && bar == barCount - 1);
            note(r, kKick, 60, kKickSample, volume);
            for (int h = 0; h < kBar; h += 2) note(r + h, kHat, 60, kHatSample, (h % kBeat == 0 ? volume / 2 : volume * 3 / 8));
            if (groove == Groove::Light) continue;
            if (fill) {
                static const int hits[] = {4, 6, 8, 9, 10, 11};
                int v = volume / 3;
                for (int h : hits) note(r + h, kSnare, 60, kSnareSample, v += volume / 14);
            } else {
                note(r + kBeat, kSnare, 60, kSnareSample, volume * 3 / 4);
                note(r + 2 * kBeat, kSnare, 60, kSnareSample, volume * 3 / 5);
            }
        }
    }

    // Pad, waltz bass and drums under a whole section.
    void band(int row, const Changes& changes, int tonic, int padVolume, int bassVolume, Groove groove, int drumVolume) {
        pad(row, changes, tonic, padVolume);
        bass(row, changes, tonic, bassVolume, BassStyle::Waltz);
        drums(row, static_cast<int>(changes.size()) / 3, groove, drumVolume);
    }

    void crash(int row, int volume) { note(row, kCrash, 60, kCrashSample, volume); }

    // Volume column steps from `from` down to silence over `rows`, then a cut.
    void fadeOut(int row, int channel, int from, int rows) {
        for (int i = 1; i < rows; ++i) {
            const int left = rows - i;
            at(row + i, channel).volume = from * left * left / (rows * rows);
        }
        cut(row + rows, channel);
    }

    // Four bars a pattern; a remainder too short for a pattern of its own joins the last one.
    std::vector<ItPattern> patterns() const {
        std::vector<ItPattern> out;
        int start = 0;
        while (start < rows()) {
            int count = std::min(kPatternRows, rows() - start);
            if (rows() - start - count < kMinPatternRows) count = rows() - start;
            ItPattern p(std::max(count, kMinPatternRows), kChannels);
            for (int r = 0; r < count; ++r)
                for (int ch = 0; ch < kChannels; ++ch) p.at(r, ch) = rows_[static_cast<size_t>(start + r)][ch];
            out.push_back(std::move(p));
            start += count;
        }
        return out;
    }

private:
    std::vector<std::array<ItCell, kChannels>> rows_;
};

constexpr int kC = 60;  // tonic of C major
constexpr int kD = 62;
constexpr int kE = 64;
constexpr int kSongRows = 73 * kBar + kBeat;

// The arrangement, section by section: {bars, what plays}. Every verse's pickup sits on the
// last beat of the section before it.
Score arrange() {
    for (const Line* line : {&kTheme, &kThemeOrnamented, &kInterlude})
        if (lengthOf(*line) != 8 * kBar) throw std::logic_error("a tune is not eight bars long");
    Score s(kSongRows);
    int row = 0;
    s.tempo(0, kTempo);

    // Intro, 4 bars: pad and music box.
    const Changes intro = bars({I, IV, V7, V7});
    s.pad(row, intro, kC, 12);
    s.arpeggio(row, intro, kC, 20);
    s.bass(row, intro, kC, 36, Score::BassStyle::Held);
    s.melody(row + 4 * kBar - kBeat, kLead, kPickup, kC + 12, kBellSample, 62, false);
    row += 4 * kBar;

    // Verse 1, 8 bars: the tune on the music box, soft accompaniment.
    s.melody(row, kLead, kTheme, kC + 12, kBellSample, 62, false);
    s.pad(row, kThemeChanges, kC, 12);
    s.bass(row, kThemeChanges, kC, 36, Score::BassStyle::Held);
    s.drums(row + 7 * kBar, 1, Score::Groove::Fill, 40);
    s.melody(row + 8 * kBar - kBeat, kLead, kPickup, kC, kLeadSample, 44, true);
    row += 8 * kBar;

    // Verse 2, 8 bars: the band comes in.
    s.crash(row, 24);
    s.melody(row, kLead, kTheme, kC, kLeadSample, 44, true);
    s.band(row, kThemeChanges, kC, 15, 44, Score::Groove::Waltz, 48);
    row += 8 * kBar;

    // Interlude, 8 bars: our own tune on the music box over the arpeggio.
    s.crash(row, 20);
    s.melody(row, kHarmony, kInterlude, kC, kBellSample, 62, false);
    s.cut(row, kLead);
    s.arpeggio(row, kInterludeChanges, kC, 18);
    s.band(row, kInterludeChanges, kC, 11, 42, Score::Groove::Waltz, 44);
    s.melody(row + 8 * kBar - kBeat, kLead, kPickup, kC, kLeadSample, 44, true);
    row += 8 * kBar;

    // Verse 3, 8 bars: the ornamented tune with the music box a third below.
    s.crash(row, 22);
    s.melody(row, kLead, kThemeOrnamented, kC, kLeadSample, 44, true);
    s.melody(row, kHarmony, thirdsBelow(kTheme), kC + 12, kBellSample, 26, false);
    s.band(row, kThemeChanges, kC, 15, 44, Score::Groove::Waltz, 48);
    row += 8 * kBar;

    // Two bars on A7 lead up to D major.
    const Changes toD = bars({V7, V7});
    s.band(row, toD, kD, 16, 44, Score::Groove::Fill, 46);
    s.arpeggio(row, toD, kD, 18);
    s.melody(row + 2 * kBar - kBeat, kLead, kPickup, kD, kLeadSample, 46, true);
    row += 2 * kBar;

    // Verse 4 in D, 8 bars: the tune doubled an octave up on the music box.
    s.crash(row, 26);
    s.melody(row, kLead, kTheme, kD, kLeadSample, 46, true);
    s.melody(row, kHarmony, kTheme, kD + 12, kBellSample, 28, false);
    s.band(row, kThemeChanges, kD, 15, 46, Score::Groove::Waltz, 48);
    s.arpeggio(row, kThemeChanges, kD, 14);
    row += 8 * kBar;

    // Interlude in D, 8 bars: a lighter groove, the lead sings our tune.
    s.crash(row, 20);
    s.cut(row, kHarmony);
    s.melody(row, kLead, kInterlude, kD - 12, kLeadSample, 40, true);
    s.arpeggio(row, kInterludeChanges, kD, 20);
    s.bass(row, kInterludeChanges, kD, 40, Score::BassStyle::Held);
    s.drums(row, 7, Score::Groove::Light, 40);
    s.drums(row + 7 * kBar, 1, Score::Groove::Fill, 44);
    s.melody(row + 8 * kBar - kBeat, kLead, kPickup, kD, kLeadSample, 46, true);
    row += 8 * kBar;

    // Verse 5 in D, 8 bars: the tune in thirds.
    s.crash(row, 24);
    s.melody(row, kLead, kTheme, kD, kLeadSample, 46, true);
    s.melody(row, kHarmony, thirdsBelow(kTheme), kD, kLeadSample, 30, true);
    s.band(row, kThemeChanges, kD, 15, 46, Score::Groove::Waltz, 48);
    row += 8 * kBar;

    // One bar of B7 lifts to E major.
    const Changes toE = bars({V7});
    s.cut(row, kHarmony);
    s.band(row, toE, kE, 16, 46, Score::Groove::Fill, 50);
    s.arpeggio(row, toE, kE, 18);
    s.melody(row + kBar - kBeat, kLead, kPickup, kE, kLeadSample, 48, true);
    row += kBar;

    // Final verse in E, 8 bars, slowing down over the last two.
    s.crash(row, 28);
    // The tune up to its last note, which the closing chord plays.
    const Line finale(kTheme.begin(), kTheme.end() - 2);
    s.melody(row, kLead, finale, kE, kLeadSample, 48, true);
    s.melody(row, kHarmony, finale, kE + 12, kBellSample, 30, false);
    s.pad(row, kThemeChanges, kE, 16);
    s.arpeggio(row, kThemeChanges, kE, 14);
    s.bass(row, kThemeChanges, kE, 46, Score::BassStyle::Waltz);
    s.drums(row, 7, Score::Groove::Waltz, 48);  // its seventh bar is the fill
    for (int beat = 0; beat < 6; ++beat) s.tempo(row + 6 * kBar + beat * kBeat, kTempo - 4 * (beat + 1));
    row += 7 * kBar;

    // Last chord: held for a bar, faded out over two, then a beat of silence as the tail.
    const int endTempo = kTempo - 28;
    s.tempo(row, endTempo);
    s.crash(row, 30);
    s.note(row, kKick, 60, kKickSample, 52);
    s.note(row, kLead, kE, kLeadSample, 46);
    s.note(row, kHarmony, kE + 24, kBellSample, 40);
    s.note(row, kBass, inRange(kE, kE - 24), kBassSample, 48);
    for (int v = 0; v < 3; ++v) s.note(row, kPadLow + v, inRange(kE + I.tones[v], kE - 9), kPadSample, 18);
    const int fade = 2 * kBar;
    s.fadeOut(row + kBar, kLead, 46, fade);
    s.fadeOut(row + kBar, kBass, 48, fade);
    for (int v = 0; v < 3; ++v) s.fadeOut(row + kBar, kPadLow + v, 18, fade);
    row += 3 * kBar + kBeat;
    if (row != s.rows()) throw std::logic_error("sections do not fill the song");
    return s;
}

}  // namespace

ItModule buildSong() {
    ItModule m;
    m.name = "velorine";
    m.initialSpeed = kSpeed;
    m.initialTempo = kTempo;
    m.globalVolume = 128;
    m.mixVolume = 68;  // measured: the loudest moment peaks near -3 dBFS
    m.rowsPerBeat = kBeat;
    m.rowsPerMeasure = kBar;
    m.channelPan = kPan;
    m.samples = {synth::lead(), synth::bell(), synth::bass(), synth::pad(),
                 synth::kick(), synth::snare(), synth::hihat(), synth::crash()};
    const Score score = arrange();
    m.patterns = score.patterns();
    for (size_t i = 0; i < m.patterns.size(); ++i) m.orders.push_back(static_cast<int>(i));
    return m;
}
