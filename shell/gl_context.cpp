#include "shell/gl_context.h"

#include "platform/platform.h"
#include "shell/show_hooks.h"
#include "shell/window.h"

#include <GL/gl.h>
#include <GL/glu.h>

bool showPrepared = false;

bool createGLContext()
{
    // A context that was made but could not be made current stays with the platform,
    // and destroyGLContext deletes it.
    if (!platform::createGLContext())
        return false;
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glHint(GL_GENERATE_MIPMAP_HINT, GL_NICEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_NORMALIZE);
    // The picture is laid out for 1024 x 768 whatever the client area is now.
    resizeViewport(1024, 768);
    return true;
}

bool destroyGLContext()
{
    // The platform knows whether a context exists, whatever createGLContext returned.
    return platform::deleteGLContext();
}

void setProjection(bool ortho)
{
    glViewport(0, 0, viewportWidth, viewportHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (ortho) {
        glOrtho(0, viewportWidth, viewportHeight, 0, -1, 1000);
    } else {
        // A minimised window has height 0.
        float aspect = viewportHeight == 0 ? 1.0f : static_cast<float>(viewportWidth) / static_cast<float>(viewportHeight);
        gluPerspective(40.0, aspect, static_cast<double>(0.1f), 1000.0);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void prepareShowOnce()
{
    if (showPrepared)
        return;
    if (showHooks.prepareShow)
        showHooks.prepareShow();
    showPrepared = true;
}

void beginFrame()
{
    prepareShowOnce();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

void presentFrame()
{
    glFlush();
    platform::swapBuffers();
}
