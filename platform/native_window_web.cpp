// The browser: the show window is the page's canvas, sized by the page; there is no
// window class or frame, and stderr already reaches the page (its console and its
// message line).
#include "platform/native_window.h"

#include <GL/gl.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace platform {

namespace {
constexpr const char* canvasTarget = "#canvas";
int reportedWidth = -1;
int reportedHeight = -1;
}  // namespace

void setWindowClassName(const char*)
{
    reportedWidth = reportedHeight = -1;
}

void clearWindowClassName() {}

void placeFrameAtOrigin(SDL_Window*) {}

void showErrorBox(const char*, SDL_Window*) {}

bool pageCanvasSize(int& width, int& height)
{
    return emscripten_get_canvas_element_size(canvasTarget, &width, &height) == EMSCRIPTEN_RESULT_SUCCESS &&
           width > 0 && height > 0;
}

bool pageCanvasResized(int& width, int& height)
{
    if (!pageCanvasSize(width, height) || (width == reportedWidth && height == reportedHeight))
        return false;
    reportedWidth = width;
    reportedHeight = height;
    return true;
}

void nameTheRenderer()
{
    // WEBGL_debug_renderer_info tells the renderer behind WebGL: "ANGLE (Google, Vulkan
    // 1.3.0 (SwiftShader Device ...))" in headless chromium, llvmpipe's name on Mesa.
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_get_current_context();
    constexpr GLenum unmaskedRenderer = 0x9246;  // UNMASKED_RENDERER_WEBGL
    if (!context || !emscripten_webgl_enable_extension(context, "WEBGL_debug_renderer_info") ||
        !glGetString(unmaskedRenderer))
        return;
    // Emscripten's glGetString answers from its cache of the strings it has made, where
    // the query above has just put this one.
    // clang-format off
    EM_ASM({
        GL.stringCache[0x1F01] = GL.stringCache[0x9246];
    });
    // clang-format on
}

}  // namespace platform
