// A real Mesa GL context with no X server, for tests of code that draws: SDL's offscreen
// driver on EGL. The test owns it; the code under test never sees SDL.
#pragma once

class OffscreenGL {
public:
    // Makes a window of width x height with a compatibility context current, and marks
    // the context available for texture deletions. ok() tells whether it worked.
    OffscreenGL(int width = 1024, int height = 768);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    bool ok() const { return context != nullptr; }
    void swap();

private:
    void* window = nullptr;
    void* context = nullptr;
};
