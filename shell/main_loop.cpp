#include "shell/main_loop.h"

#include "platform/platform.h"
#include "platform/music_choice.h"
#include "platform/sound.h"
#include "shell/gl_context.h"
#include "shell/show_hooks.h"
#include "shell/show_start.h"
#include "shell/window.h"

#include <cstdio>
#include <string>

ShowHooks showHooks;
bool musicStarted = false;

namespace {

void notifyContext(bool current)
{
    if (showHooks.contextChanged)
        showHooks.contextChanged(current);
}

void reportLine(const char* what, const char* reason)
{
    std::string line = std::string(what) + reason;
    platform::reportError(line.c_str());
}

}  // namespace

int runShow(WindowMode mode, double startSeconds)
{
    if (!createShowWindow(mode)) {
        reportLine("intro: cannot open the show window: ", platform::lastError());
        return 1;
    }

    bool musicAvailable = false;
    sound::MusicHandle musicHandle = 0;
    if (sound::init(1, 44100, 0, nullptr, nullptr)) {
        const sound::MusicChoice music = sound::chooseMusicFile();
        // Worth knowing, not an error: no message box for it.
        if (!music.note.empty())
            std::fprintf(stderr, "intro: %s\n", music.note.c_str());
        musicHandle = sound::musicLoad(false, music.path.c_str(), 0, 0, sound::musicRamps, 0);
        sound::start();
        // Without its music the show runs silent and ends on Escape or close.
        musicAvailable = musicHandle != 0;
        if (!musicAvailable)
            reportLine("intro: playing without music: ", sound::soundError());
    }

    if (createGLContext())
        notifyContext(true);

    platform::sleepMilliseconds(1000);
    if (startSeconds > 0.0)
        skipShowTo(startSeconds);

    platform::Message message;
    for (;;) {
        if (platform::peekMessage(message)) {
            if (message.message == platform::msgQuit)
                break;
            windowProc(message);
            continue;
        }
        if (showHooks.renderFrame)
            showHooks.renderFrame();
        if (musicAvailable) {
            if (!musicStarted) {
                if (startSeconds > 0.0) {
                    sound::musicSetPosition(musicHandle, startSeconds);
                    sound::channelPlay(musicHandle, false);
                } else {
                    sound::channelPlay(musicHandle, true);
                }
                musicStarted = true;
            }
            if (sound::channelIsActive(musicHandle) == 0) {
                message = platform::Message{};
                break;
            }
        }
    }

    notifyContext(false);
    destroyGLContext();
    return static_cast<int>(message.wParam);
}
