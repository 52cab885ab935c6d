// The maker page's calls into the program started with --workshop: the same checks as
// intro-check, the texts as greetings.txt holds them, stills of the show at any time,
// prepared again whenever the page has changed the files, and a video's frames and
// music as intro-record makes them. The page decides only
// where a finding is shown; every rule stays here.
#include "check/check_report.h"
#include "check/font_check.h"
#include "check/music_check.h"
#include "check/picture_check.h"
#include "check/text_check.h"
#include "imaging/font_file_check.h"
#include "imaging/font_file_list.h"
#include "imaging/page_font.h"
#include "main/greeting_pages_json.h"
#include "main/web_findings.h"
#include "main/web_json.h"
#include "main/web_still.h"
#include "platform/brought_music.h"
#include "platform/music_choice.h"
#include "platform/music_render.h"
#include "shell/show_hooks.h"
#include "show/data/asset_tables.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the last call returned; the page copies it at once.
std::string answer;

// The photos as brought, for those whose file in /check is a smaller copy.
BroughtPhoto brought[photoCardCount];

// The video's music, from intro_music_open to intro_music_close.
std::unique_ptr<sound::MusicRender> music;
uint64_t musicLeft = 0;  // frames the recording still keeps
std::vector<int16_t> musicChunk;

}  // namespace

// part: "music", "photos" or "texts" (with the page font); the report's findings as data
// (main/web_findings.h).
extern "C" const char* intro_check(const char* part)
{
    CheckReport report;
    if (std::strcmp(part, "music") == 0) {
        checkChosenMusic(report);
    } else if (std::strcmp(part, "photos") == 0) {
        checkPhotos(report, brought);
    } else if (std::strcmp(part, "texts") == 0) {
        rereadFallbackFontFiles();
        checkTexts(report);
        checkPageFont(report, pageFontFile());
    }
    answer = findingsJson(report.findings());
    return answer.c_str();
}

// Photo `slot` (from 0) was brought at width x height in `bytes` bytes, and the photos
// check reads a smaller copy of it; width 0: it reads the photo itself.
extern "C" void intro_photo_brought(int slot, int width, int height, double bytes)
{
    if (slot < 0 || slot >= photoCardCount)
        return;
    brought[slot] = width > 0 && height > 0 ? BroughtPhoto{width, height, static_cast<long long>(bytes)} : BroughtPhoto{};
}

// The five pages to edit, as JSON (greetingPagesJson).
extern "C" const char* intro_greeting_pages()
{
    answer = greetingPagesJson();
    return answer.c_str();
}

// The files have changed: every picture, page and font read again, as at the start.
extern "C" void intro_prepare_again()
{
    rereadFallbackFontFiles();
    showHooks.prepareShow();
}

// The still at `seconds` in the canvas.
extern "C" void intro_still(double seconds)
{
    drawStill(seconds);
}

// A music file the owner brought, at `path` (under its own name), as JSON: {"saveAs": the
// name the show takes it by, or "" when it is no music the show plays, "reason": why
// not, "start", "end": the bytes to save, an MP3 without its tags}.
extern "C" const char* intro_brought_music(const char* path)
{
    const sound::BroughtMusic file = sound::readBroughtMusic(path);
    answer = jsonText({{"saveAs", file.saveAs}, {"reason", file.reason}, {"start", file.audio.start},
                       {"end", file.audio.end}});
    return answer.c_str();
}

// Frame n of a video at `fps` frames a second in the canvas; frame 0 first.
extern "C" void intro_video_frame(int frame, int fps)
{
    drawVideoFrame(static_cast<uint64_t>(frame), fps);
}

// The chosen music loaded for a video, as JSON: {"rate": frames a second (stereo 16-bit),
// "seconds": its length, negative when unknown until rendered, "error": why it cannot be
// rendered, or ""}.
extern "C" const char* intro_music_open()
{
    const sound::MusicChoice song = sound::chooseMusicFile();
    music = std::make_unique<sound::MusicRender>();
    std::string error;
    if (music->load(song.path.c_str())) {
        musicLeft = music->recordedFrames();
    } else {
        error = song.path + ": " + music->error();
        music.reset();
    }
    answer = jsonText({{"rate", sound::renderRate}, {"seconds", music ? music->durationSeconds() : 0.0},
                       {"error", error}});
    return answer.c_str();
}

// A font file the owner brought, at `path`: "font", "not a font" (FreeType cannot open
// it) or "restricted" (its licence forbids embedding it).
extern "C" const char* intro_font_file(const char* path)
{
    switch (checkFontFile(path)) {
    case FontFileVerdict::font:
        return "font";
    case FontFileVerdict::restricted:
        return "restricted";
    case FontFileVerdict::notAFont:
        break;
    }
    return "not a font";
}

// Up to `frames` more of the music, as intro-record renders it, into the buffer that
// intro_music_samples() points at (interleaved 16-bit stereo); 0 at its end.
extern "C" int intro_music_render(int frames)
{
    if (!music || frames <= 0)
        return 0;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(frames), musicLeft));
    musicChunk.resize(2 * want);
    const size_t got = music->render(musicChunk.data(), want);
    musicLeft -= got;
    return static_cast<int>(got);
}

extern "C" const int16_t* intro_music_samples()
{
    return musicChunk.data();
}

extern "C" void intro_music_close()
{
    music.reset();
    musicChunk = std::vector<int16_t>();
}
