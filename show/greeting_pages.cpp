/*
 * Builds the five greeting page textures once and draws the open one each frame.
 * buildGreetingPages takes the chosen texts and reports all their problems as one newline-joined
 * message. It then zeroes a single 1024-square buffer that the image keeps, and paints and uploads
 * each page through it in turn.
 */
#include "show/greeting_pages.h"

#include "shell/show_clock.h"
#include "shell/user_message.h"
#include "shell/window.h"
#include "show/chosen_greeting_texts.h"
#include "show/data/greeting_texts.h"
#include "show/greeting_text_form.h"
#include "show/show_objects.h"

#include <GL/gl.h>
#include <cstring>
#include <string>

namespace {

constexpr int32_t pageSize = 1024;  // pixels, square

}  // namespace

void buildGreetingPages(Image& image, TextPainter& painter)
{
    const ChosenGreetingTexts texts(greetingsFileName, pageLineWidth);
    if (!texts.messages().empty()) {
        std::string lines;
        for (const std::string& message : texts.messages())
            lines += (lines.empty() ? "" : "\n") + message;
        tellUser(lines);
    }
    // If the buffer cannot be had, the pages get no texture, but the user message has already gone
    // out.
    uint32_t* block = Image::allocatePixels(pageSize, pageSize);
    if (!block)
        return;
    std::memset(block, 0, sizeof(uint32_t) * pageSize * pageSize);
    image.install(block, pageSize, pageSize);
    for (int32_t i = 0; i < greetingPageCount; ++i) {
        paintGreetingPage(image, painter, texts.page(i), texts.encoding(i));
        greetingPages[i].upload(image.pixels, image.width, image.height, GL_LINEAR, GL_CLAMP_TO_EDGE,
                                GL_RGBA);
    }
}

void drawGreetingPage(int32_t pageIndex, float start, float end)
{
    if (pageIndex < 0 || pageIndex >= greetingPageCount)
        return;
    if (!pageWindowOpen(start, end, showSeconds))
        return;
    greetingPages[pageIndex].bind();
    glColor3f(1.0f, 1.0f, 1.0f);
    // The page is stored bottom-up, so t = 1 goes on the top edge.
    // Pixels on screen; exactly 1024 at scale 1.
    const float side = static_cast<float>(pageSize) * pageScale;
    // At pageScale 1.5 (a recorder output 1152 high, 1152 / 768) the quad spans 1536 pixels from
    // the corner at the origin.
    glBegin(GL_QUADS);
    glTexCoord2i(0, 1);
    glVertex2f(0.0f, 0.0f);
    glTexCoord2i(1, 1);
    glVertex2f(side, 0.0f);
    glTexCoord2i(1, 0);
    glVertex2f(side, side);
    glTexCoord2i(0, 0);
    glVertex2f(0.0f, side);
    glEnd();
}
