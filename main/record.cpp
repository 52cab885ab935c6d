// intro-record: the show rendered off screen into a video file or a picture. Built from
// the live programs' show code; like intro.cpp, the one place that knows every room.
#include "imaging/texture.h"
#include "record/recorder.h"
#include "shell/show_hooks.h"
#include "show/frame.h"
#include "show/show_objects.h"

// The recorder never opens a show window; the flag only completes the shell.
extern const bool fullscreen = false;

namespace {
void contextChanged(bool current)
{
    glContextAvailable = current;
}
}  // namespace

int main(int argc, char** argv)
{
    showHooks.prepareShow = prepareShow;
    showHooks.renderFrame = renderFrame;
    showHooks.contextChanged = contextChanged;
    return runRecorder(argc, argv);
}
