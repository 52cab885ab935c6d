#include "check/music_check.h"

#include "platform/module_info.h"
#include "platform/music_choice.h"
#include "show/greeting_pages.h"

void checkMusic(CheckReport& report, const char* path, bool loaded, double seconds, const std::string& reason,
                const std::string& format)
{
    if (!loaded) {
        report.problem("music: " + reason + "; the show will run silent until Escape");
        return;
    }
    const float pagesEnd = pageWindows[greetingPageCount - 1].end;
    const std::string length =
        std::string(path) + (format.empty() ? "" : ", " + format + ",") + " plays " + minutesAndSeconds(seconds);
    if (seconds < pagesEnd) {
        report.problem("music: " + length + " and the show ends with it, before the last page has shown (until " +
                       minutesAndSeconds(pagesEnd) + ")");
        return;
    }
    report.ok("music: " + length + "; all five pages (until " + minutesAndSeconds(pagesEnd) + ") show before it ends");
}

void checkChosenMusic(CheckReport& report)
{
    const sound::MusicChoice choice = sound::chooseMusicFile();
    const sound::ModuleInfo music = sound::readModuleInfo(choice.path.c_str());
    checkMusic(report, choice.path.c_str(), music.loaded, music.seconds, music.reason, music.format);
    if (!choice.note.empty())
        report.note(choice.note);
}
