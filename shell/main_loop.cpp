/*
 * Drives one show at a time through a file-scope ShowRun: openShow resets it, showTurn advances it
 * and closeShow reads the exit code from it. openShow makes the window, then sound and music if
 * the sound device starts, then the GL context. Each turn either handles one pending message or
 * draws a frame, and the first drawn frame starts the music. runShow chains these with a
 * one-second pause, while hosts that draw one frame per call use showStep.
 */
#include "shell/main_loop.h"

#include "platform/music_choice.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "shell/gl_context.h"
#include "shell/show_hooks.h"
#include "shell/show_start.h"
#include "shell/user_message.h"
#include "shell/window.h"

#include <cstdio>
#include <string>

// Each hook may stay null and is then skipped.
ShowHooks showHooks;
// Set by the first frame drawn with music, so the music is started only once.
bool musicStarted = false;

namespace {

void notifyContext(bool current)
{
    if (showHooks.contextChanged)
        showHooks.contextChanged(current);
}

void reportLine(const char* what, const char* reason)
{
    tellUser(std::string(what) + reason);
}

// One show at a time: the state the turns share.
struct ShowRun {
    double startSeconds = 0.0;
    bool windowOpen = false;
    bool musicAvailable = false;
    sound::MusicHandle musicHandle = 0;
    platform::Message message;  // the quit message, or empty at the end of the music
    bool ended = false;
};
ShowRun run;

}  // namespace

bool openShow(WindowMode mode, double startSeconds)
{
    // Each show starts from fresh state, so a reopened show carries no ended flag or old music
    // handle.
    run = ShowRun{};
    run.startSeconds = startSeconds;
    if (!createShowWindow(mode)) {
        reportLine("intro: cannot open the show window: ", platform::lastError());
        // After a failed open, showTurn ends at once and closeShow returns 1.
        run.ended = true;
        return false;
    }
    run.windowOpen = true;

    // When the sound device fails, musicAvailable stays false and the show runs silent with no
    // message.
    if (sound::init(1, 44100, 0, nullptr, nullptr)) {
        const sound::MusicChoice music = sound::chooseMusicFile();
        // Worth knowing, not an error: no message box for it.
        if (!music.note.empty())
            std::fprintf(stderr, "intro: %s\n", music.note.c_str());
        run.musicHandle = sound::musicLoad(false, music.path.c_str(), 0, 0, sound::musicRamps, 0);
        sound::start();
        // Without its music the show runs silent and ends on Escape or close.
        run.musicAvailable = run.musicHandle != 0;
        if (!run.musicAvailable)
            reportLine("intro: playing without music: ", sound::soundError());
    }

    // A context that fails still lets the show open; destroyGLContext later asks the platform
    // whether one exists.
    if (createGLContext())
        notifyContext(true);
    return true;
}

void startShow()
{
    if (run.startSeconds > 0.0)
        skipShowTo(run.startSeconds);
}

ShowTurn showTurn()
{
    if (run.ended)
        return ShowTurn::ended;
    // Only one message per turn: a frame is drawn only when the queue is empty.
    if (platform::peekMessage(run.message)) {
        // The quit message stays in run.message, so closeShow returns its wParam.
        if (run.message.message == platform::msgQuit) {
            run.ended = true;
            return ShowTurn::ended;
        }
        windowProc(run.message);
        return ShowTurn::message;
    }
    if (showHooks.renderFrame)
        showHooks.renderFrame();
    if (run.musicAvailable) {
        if (!musicStarted) {
            if (run.startSeconds > 0.0) {
                sound::musicSetPosition(run.musicHandle, run.startSeconds);
                sound::channelPlay(run.musicHandle, false);
            } else {
                sound::channelPlay(run.musicHandle, true);
            }
            musicStarted = true;
        }
        // Once the music has stopped, the message is emptied for closeShow and the next turn
        // reports the end.
        if (sound::channelIsActive(run.musicHandle) == 0) {
            run.message = platform::Message{};
            run.ended = true;
        }
    }
    return ShowTurn::frame;
}

bool showStep()
{
    for (;;) {
        switch (showTurn()) {
        case ShowTurn::message:
            continue;
        case ShowTurn::frame:
            // The frame that heard the music end is drawn; the next step ends.
            return true;
        case ShowTurn::ended:
            return false;
        }
    }
}

int closeShow()
{
    // A show whose window never opened returns 1 without touching the context.
    if (!run.windowOpen)
        return 1;
    run.windowOpen = false;
    notifyContext(false);
    destroyGLContext();
    return static_cast<int>(run.message.wParam);
}

int runShow(WindowMode mode, double startSeconds)
{
    if (!openShow(mode, startSeconds))
        return closeShow();
    platform::sleepMilliseconds(1000);
    startShow();
    // Each turn handles a message or draws a frame; only an end leaves the loop.
    while (showTurn() != ShowTurn::ended) {
    }
    return closeShow();
}
