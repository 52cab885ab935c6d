/*
 * Fills the shell's hooks with the show's functions. The context hook keeps glContextAvailable in
 * step, so textures released without a context skip GL.
 */
#include "main/show_wiring.h"

#include "imaging/texture.h"
#include "shell/show_hooks.h"
#include "show/frame.h"
#include "show/show_objects.h"

namespace {

void contextChanged(bool current)
{
    glContextAvailable = current;
}

}  // namespace

void wireShow()
{
    showHooks.prepareShow = prepareShow;
    showHooks.renderFrame = renderFrame;
    showHooks.contextChanged = contextChanged;
    showHooks.skipFrame = skipFrame;
}
