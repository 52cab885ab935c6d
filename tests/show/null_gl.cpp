/*
 * Defines the GL and GLU entry points as extern "C" functions with the real signatures, so every
 * call the show makes lands in nullgl::log instead of a driver. Each entry point turns its
 * arguments into one Call through record: an op tag, an optional enum and up to four floats, with
 * integers converted to float. Calls that tests do not inspect are all logged as Op::Other, so
 * they still count toward log.size. Tests call clear before the code under test and then read
 * log.calls in call order.
 */
#include "tests/show/null_gl.h"

#include <GL/glu.h>

namespace nullgl {

Log log;
bool logging = true;
// Starts at 1 so a generated name is never 0, GL's default texture; clear leaves it alone, so
// names never repeat across tests.
static GLuint nextTextureName = 1;

// Counts kept calls only; calls counted in dropped are not seen here.
size_t Log::count(Op op) const
{
    size_t n = 0;
    for (size_t i = 0; i < size; ++i)
        n += calls[i].op == op;
    return n;
}

void clear()
{
    log.size = 0;
    log.dropped = 0;
}

// Unused trailing arguments stay 0, so tests can compare all four v entries even for calls with
// fewer arguments, such as PushMatrix expected as {}.
static void record(Op op, GLenum e = 0, float a = 0, float b = 0, float c = 0, float d = 0)
{
    if (!logging)
        return;
    // Once full, later calls are only counted, so the kept calls stay an unbroken prefix in call
    // order.
    if (log.size == logCapacity) {
        ++log.dropped;
        return;
    }
    log.calls[log.size++] = Call{op, e, {a, b, c, d}};
}

}  // namespace nullgl

using nullgl::Op;
using nullgl::record;

extern "C" {

void GLAPIENTRY glBegin(GLenum mode) { record(Op::Begin, mode); }
void GLAPIENTRY glEnd() { record(Op::End); }
void GLAPIENTRY glVertex3f(GLfloat x, GLfloat y, GLfloat z) { record(Op::Vertex, 0, x, y, z); }
void GLAPIENTRY glVertex2i(GLint x, GLint y) { record(Op::Vertex, 0, float(x), float(y)); }
void GLAPIENTRY glTexCoord2f(GLfloat s, GLfloat t) { record(Op::TexCoord, 0, s, t); }
void GLAPIENTRY glTexCoord2i(GLint s, GLint t) { record(Op::TexCoord, 0, float(s), float(t)); }
// Logs alpha 1, so glColor3f reads the same as glColor4f with opaque alpha.
void GLAPIENTRY glColor3f(GLfloat r, GLfloat g, GLfloat b) { record(Op::Color, 0, r, g, b, 1.0f); }
void GLAPIENTRY glColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { record(Op::Color, 0, r, g, b, a); }
void GLAPIENTRY glTranslatef(GLfloat x, GLfloat y, GLfloat z) { record(Op::Translate, 0, x, y, z); }
void GLAPIENTRY glRotatef(GLfloat a, GLfloat x, GLfloat y, GLfloat z) { record(Op::Rotate, 0, a, x, y, z); }
void GLAPIENTRY glPushMatrix() { record(Op::PushMatrix); }
void GLAPIENTRY glPopMatrix() { record(Op::PopMatrix); }
void GLAPIENTRY glBindTexture(GLenum target, GLuint name) { record(Op::BindTexture, target, float(name)); }
void GLAPIENTRY glGenTextures(GLsizei n, GLuint* names)
{
    // Names are handed out even when logging is off, so code that keeps them still gets distinct
    // values.
    for (GLsizei i = 0; i < n; ++i)
        names[i] = nullgl::nextTextureName++;
    record(Op::GenTextures, 0, float(n));
}
void GLAPIENTRY glDeleteTextures(GLsizei n, const GLuint* names)
{
    // Only the count and the first name are logged.
    record(Op::DeleteTextures, 0, float(n), n > 0 ? float(names[0]) : 0.0f);
}
void GLAPIENTRY glTexImage2D(GLenum target, GLint, GLint internalFormat, GLsizei w, GLsizei h, GLint, GLenum,
                             GLenum, const void* pixels)
{
    // The first pixel's alpha byte, or -1 without pixels.
    const float alpha = pixels ? float(static_cast<const unsigned char*>(pixels)[3]) : -1.0f;
    record(Op::TexImage, target, float(internalFormat), float(w), float(h), alpha);
}
// Parameters these take are not recorded; only that the call happened.
void GLAPIENTRY glTexParameteri(GLenum, GLenum, GLint) { record(Op::Other); }
void GLAPIENTRY glTexEnvi(GLenum, GLenum, GLint) { record(Op::Other); }
void GLAPIENTRY glGetIntegerv(GLenum, GLint*) { record(Op::Other); }
void GLAPIENTRY glEnable(GLenum cap) { record(Op::Enable, cap); }
void GLAPIENTRY glDisable(GLenum cap) { record(Op::Disable, cap); }
void GLAPIENTRY glBlendFunc(GLenum s, GLenum d) { record(Op::BlendFunc, s, float(d)); }
void GLAPIENTRY glFogf(GLenum p, GLfloat v) { record(Op::Fog, p, v); }
void GLAPIENTRY glFogi(GLenum p, GLint v) { record(Op::Fog, p, float(v)); }
void GLAPIENTRY glFogfv(GLenum p, const GLfloat* v) { record(Op::Fog, p, v[0], v[1], v[2], v[3]); }
void GLAPIENTRY glClearColor(GLclampf r, GLclampf g, GLclampf b, GLclampf a) { record(Op::ClearColor, 0, r, g, b, a); }
void GLAPIENTRY glClear(GLbitfield) { record(Op::Other); }
void GLAPIENTRY glClearDepth(GLclampd) { record(Op::Other); }
void GLAPIENTRY glViewport(GLint, GLint, GLsizei, GLsizei) { record(Op::Other); }
void GLAPIENTRY glMatrixMode(GLenum) { record(Op::Other); }
void GLAPIENTRY glLoadIdentity() { record(Op::Other); }
void GLAPIENTRY glOrtho(GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble) { record(Op::Other); }
void GLAPIENTRY glFlush() { record(Op::Other); }
void GLAPIENTRY glFinish() { record(Op::Other); }
void GLAPIENTRY gluPerspective(GLdouble, GLdouble, GLdouble, GLdouble) { record(Op::Other); }

}  // extern "C"
