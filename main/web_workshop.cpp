// The maker page's calls into the program started with --workshop: the same checks as
// intro-check, the texts as greetings.txt holds them, and stills of the show at any
// time, prepared again whenever the page has changed the files. The page decides only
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
#include "main/web_still.h"
#include "platform/brought_music.h"
#include "shell/show_hooks.h"
#include "show/data/asset_tables.h"

#include <cstring>
#include <string>

namespace {

// What the last call returned; the page copies it at once.
std::string answer;

// The photos as brought, for those whose file in /check is a smaller copy.
BroughtPhoto brought[photoCardCount];

}  // namespace

// part: "music", "photos" or "texts" (with the page font); the report's lines, one a line,
// each starting with its mark as intro-check prints it.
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
    answer.clear();
    for (const std::string& line : report.lines())
        answer += line + "\n";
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
    const sound::BroughtMusic music = sound::readBroughtMusic(path);
    std::ostringstream out;
    out << "{\"saveAs\":" << jsonString(music.saveAs) << ",\"reason\":" << jsonString(music.reason)
        << ",\"start\":" << music.audio.start << ",\"end\":" << music.audio.end << "}";
    answer = out.str();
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
