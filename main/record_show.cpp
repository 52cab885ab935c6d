#include "main/record_show.h"

#include "imaging/texture.h"
#include "record/recorder.h"
#include "shell/show_hooks.h"
#include "show/frame.h"
#include "show/show_objects.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

void contextChanged(bool current)
{
    glContextAvailable = current;
}

void plainFiltering(Texture& texture)
{
    if (!texture.name)
        return;
    texture.bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1);
    texture.unbind();
}

// Measured on Mesa's llvmpipe at 1024 x 768: a show frame takes seconds with the
// driver's 16x anisotropic filtering and milliseconds without.
void prepareRecordedShow()
{
    prepareShow();
    if (recordFullFiltering)
        return;
    for (Texture& texture : noteTextures)
        plainFiltering(texture);
    for (PhotoCard& card : photoCards)
        plainFiltering(card);
    for (GreetingPage& page : greetingPages)
        plainFiltering(page);
}

}  // namespace

void wireRecordedShow()
{
    showHooks.prepareShow = prepareRecordedShow;
    showHooks.renderFrame = renderFrame;
    showHooks.contextChanged = contextChanged;
}
