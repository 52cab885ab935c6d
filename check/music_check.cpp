/*
 * Turns the platform's reading of the music into one music finding. The music is silent when it
 * did not load, too short when it ends before the last greeting page's window closes, and plays
 * otherwise. checkChosenMusic picks and reads the file as the show does, then adds a note naming
 * any music files passed over.
 */
#include "check/music_check.h"

#include "platform/module_info.h"
#include "platform/music_choice.h"
#include "show/greeting_pages.h"

#include <cmath>

namespace {

// Whole seconds, as a finding's value.
std::string wholeSeconds(double seconds)
{
    // Rounds to the nearest second, so 125.6 gives "126". Zero, negative and NaN lengths fail the
    // comparison and give "0".
    return std::to_string(seconds > 0.0 ? std::lround(seconds) : 0L);
}

}  // namespace

void checkMusic(CheckReport& report, const char* path, bool loaded, double seconds, const std::string& reason,
                const std::string& format)
{
    if (!loaded) {
        report.problem({"music"}, "music-silent", {{"reason", reason}});
        return;
    }
    // The end of the last page's window is when every page has shown. A music length below it ends
    // the show early.
    const float pagesEnd = pageWindows[greetingPageCount - 1].end;
    std::map<std::string, std::string> values = {
        {"path", path}, {"format", format}, {"seconds", wholeSeconds(seconds)}, {"pagesEnd", wholeSeconds(pagesEnd)}};
    if (seconds < pagesEnd)
        report.problem({"music"}, "music-too-short", std::move(values));
    else
        report.ok({"music"}, "music-plays", std::move(values));
}

void checkChosenMusic(CheckReport& report)
{
    const sound::MusicChoice choice = sound::chooseMusicFile();
    const sound::ModuleInfo music = sound::readModuleInfo(choice.path.c_str());
    checkMusic(report, choice.path.c_str(), music.loaded, music.seconds, music.reason, music.format);
    if (!choice.passedOver.empty())
        report.note({"music"}, "music-passed-over", {{"path", choice.path}, {"others", choice.passedOver}});
}
