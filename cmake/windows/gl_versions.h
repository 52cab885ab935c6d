// Included first in every file of the Windows build that uses GL: Windows' own <GL/gl.h>
// stops at OpenGL 1.1, so the later enums the show names (GL_CLAMP_TO_EDGE and the
// like, all resolved by the driver at run time) come from <GL/glext.h>.
#pragma once
#include <GL/gl.h>
#include <GL/glext.h>
// Mesa's name for the calling convention of the GL entry points.
#ifndef GLAPIENTRY
#define GLAPIENTRY APIENTRY
#endif
