#include "main/web_still.h"

#include "platform/platform.h"
#include "record/simulated_clock.h"
#include "shell/show_clock.h"
#include "shell/show_hooks.h"
#include "shell/window.h"
#include "show/show_objects.h"
#include "show/show_random.h"

#include <cstdint>

namespace {

// The recorder's frame rate: the still's swarms moved in the same steps.
constexpr int stillFramesPerSecond = 60;

bool drawnBefore = false;

// The messages waiting (the canvas size first of all) before a frame drawn outside the loop.
void handleWaitingMessages()
{
    platform::Message message;
    while (platform::peekMessage(message))
        if (message.message != platform::msgQuit)
            windowProc(message);
}

// Show time 0 on the simulated clock at `fps`, the swarms in their first state.
void startFromFrameZero(int fps)
{
    handleWaitingMessages();
    useSimulatedClock(fps);
    setSimulatedFrame(0);
    if (drawnBefore) {
        // The swarms are the only state the frames carry forward.
        swarmRandom = ShowRandom{showRandomSeed};
        prepareNoteSwarms();
    }
    drawnBefore = true;
    // The preparation has started the clocks on the real counter; show time 0 is frame
    // 0, as in the recorder.
    startShowClocks();
}

}  // namespace

void drawVideoFrame(uint64_t frame, int fps)
{
    if (frame == 0)
        startFromFrameZero(fps);
    setSimulatedFrame(frame);
    showHooks.renderFrame();
}

void drawStill(double seconds)
{
    startFromFrameZero(stillFramesPerSecond);
    const uint64_t last = frameAtSeconds(seconds, stillFramesPerSecond);
    for (uint64_t n = 0; n < last; ++n) {
        setSimulatedFrame(n);
        showHooks.skipFrame();
    }
    setSimulatedFrame(last);
    showHooks.renderFrame();
}
