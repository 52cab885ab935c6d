#include "show/frame.h"

#include "shell/gl_context.h"
#include "shell/show_clock.h"
#include "show/card_timeline.h"
#include "show/greeting_pages.h"
#include "show/show_objects.h"

#include <GL/gl.h>

namespace {

// The dark blue ground, shared by the clear of the next frame and the fog.
constexpr GLfloat groundColour[4] = {0.02f, 0.02f, 0.12f, 1.0f};

}  // namespace

void drawCardInWindow(int32_t card, float start, float end)
{
    if (card < 0 || card >= photoCardCount)
        return;
    const float t = showSeconds;
    if (!(start < t && t < end))
        return;
    // Curve parameter: -0.77 at the window's start, about 2.2603 at its end; worked in
    // double and rounded once.
    const double span = (static_cast<double>(end) - static_cast<double>(start)) * static_cast<double>(0.33f);
    const float p = static_cast<float>((static_cast<double>(t) - static_cast<double>(start)) / span -
                                       static_cast<double>(0.77f));
    photoCards[card].draw(p);
}

void skipFrame()
{
    prepareShowOnce();
    updateShowClocks();
    glClearColor(groundColour[0], groundColour[1], groundColour[2], groundColour[3]);
    const float step = frameSeconds * 0.2f;
    for (int32_t i = 0; i < noteCount; ++i)
        noteSwarms[i].advance(step);
    for (int32_t i = 0; i < greetingPageCount; ++i)
        if (pageWindowOpen(pageWindows[i].start, pageWindows[i].end, showSeconds)) {
            glColor3f(1.0f, 1.0f, 1.0f);
            break;
        }
}

void renderFrame()
{
    beginFrame();
    setProjection(false);
    updateShowClocks();
    glTranslatef(0.0f, 0.0f, -5.0f);
    // Takes effect at the next frame's clear: the first frame is cleared to black.
    glClearColor(groundColour[0], groundColour[1], groundColour[2], groundColour[3]);

    glFogfv(GL_FOG_COLOR, groundColour);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 8.0f);
    glFogf(GL_FOG_END, 20.0f);
    glEnable(GL_FOG);

    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_TEXTURE_2D);

    // One unit of swarm time is five seconds of show time.
    const float step = frameSeconds * 0.2f;
    // The colour is never set before the swarms and cards: they take the one left
    // current (black on the first frame, the pages' white afterwards).
    for (int32_t i = 0; i < noteCount; ++i) {
        noteTextures[i].bind();
        noteSwarms[i].drawAndAdvance(step);
        noteTextures[i].unbind();
    }

    // Older window first, so the newer card paints over it.
    const OpenCardWindows open = openCardWindows(showSeconds);
    for (int32_t i = 0; i < open.count && i < 2; ++i)
        drawCardInWindow(open.windows[i].card, open.windows[i].start, open.windows[i].end);

    setProjection(true);
    glDisable(GL_TEXTURE_2D);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    for (int32_t i = 0; i < greetingPageCount; ++i)
        drawGreetingPage(i, pageWindows[i].start, pageWindows[i].end);

    glDisable(GL_BLEND);
    presentFrame();
}
