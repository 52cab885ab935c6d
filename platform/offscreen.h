// An off-screen GL window for the recorder: SDL's offscreen driver, asked for by name,
// so no display is needed or touched. Called by record/ before the shell's
// createGLContext; false (with lastError()) when the driver or the window cannot be made.
#pragma once

namespace platform {

// Hidden window of width x height pixels able to carry the shell's GL context.
bool createOffscreenWindow(int width, int height);
// Also shuts the video subsystem down; safe to call when nothing was made.
void destroyOffscreenWindow();

}  // namespace platform
