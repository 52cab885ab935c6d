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
#include "imaging/font_file_list.h"
#include "imaging/page_font.h"
#include "main/web_json.h"
#include "main/web_still.h"
#include "platform/music_choice.h"
#include "platform/music_render.h"
#include "shell/show_hooks.h"
#include "show/chosen_greeting_texts.h"
#include "show/data/greeting_texts.h"
#include "show/greeting_pages.h"
#include "show/greeting_text_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What the last call returned; the page copies it at once.
std::string answer;

// The video's music, from intro_music_open to intro_music_close.
std::unique_ptr<sound::MusicRender> music;
uint64_t musicLeft = 0;  // frames the recording still keeps
std::vector<int16_t> musicChunk;

}  // namespace

// part: "music", "photos" or "texts" (with the page font); the report's lines, one a line,
// each starting with its mark as intro-check prints it.
extern "C" const char* intro_check(const char* part)
{
    CheckReport report;
    if (std::strcmp(part, "music") == 0) {
        checkChosenMusic(report);
    } else if (std::strcmp(part, "photos") == 0) {
        checkPhotos(report);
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

// The five pages to edit, as JSON: {"pages": [five texts, null for a page the file lacks],
// "problems": [the file's problems], "windows": [[start, end] seconds of each page]}.
// From greetings.txt in the working directory as it stands, problems or not, else the
// built-in pages.
extern "C" const char* intro_greeting_pages()
{
    std::vector<std::string> pages;
    std::vector<std::string> problems;
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    if (texts.fileFound()) {
        for (size_t i = 0; i < texts.pagesAsRead().size() && i < size_t(greetingPageCount); ++i)
            pages.push_back(jsonString(pageAsWritten(texts.pagesAsRead()[i], texts.encodingsAsRead()[i])));
        for (const std::string& message : texts.messages())
            problems.push_back(jsonString(message));
    } else {
        for (int i = 0; i < greetingPageCount; ++i)
            pages.push_back(jsonString(pageAsWritten(greetingTexts[i], PageEncoding::windows1251)));
    }
    while (pages.size() < size_t(greetingPageCount))
        pages.push_back("null");
    std::ostringstream out;
    out << "{\"pages\":[";
    for (size_t i = 0; i < pages.size(); ++i)
        out << (i ? "," : "") << pages[i];
    out << "],\"problems\":[";
    for (size_t i = 0; i < problems.size(); ++i)
        out << (i ? "," : "") << problems[i];
    out << "],\"windows\":[";
    for (int i = 0; i < greetingPageCount; ++i)
        out << (i ? "," : "") << "[" << pageWindows[i].start << "," << pageWindows[i].end << "]";
    out << "]}";
    answer = out.str();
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
    std::ostringstream out;
    out << "{\"rate\":" << sound::renderRate << ",\"seconds\":" << (music ? music->durationSeconds() : 0.0)
        << ",\"error\":" << jsonString(error) << "}";
    answer = out.str();
    return answer.c_str();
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
