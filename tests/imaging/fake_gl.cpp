#include "tests/imaging/fake_gl.h"

#include <ostream>

namespace fakegl {
std::vector<GlCall> calls;
GLint maxAnisotropy = 0;
GLuint nextName = 1;
const char* renderer = "fake GPU";

void reset()
{
    calls.clear();
    maxAnisotropy = 0;
    nextName = 1;
    renderer = "fake GPU";
}
}  // namespace fakegl

std::ostream& operator<<(std::ostream& out, const GlCall& call)
{
    out << call.function << "(";
    for (size_t i = 0; i < call.arguments.size(); ++i)
        out << (i ? ", " : "") << "0x" << std::hex << call.arguments[i] << std::dec;
    return out << ")";
}

extern "C" {

void glBindTexture(GLenum target, GLuint texture)
{
    fakegl::calls.push_back({"glBindTexture", {long(target), long(texture)}});
}

void glDeleteTextures(GLsizei n, const GLuint* textures)
{
    // Records the count first, then each deleted name, so deleting two textures records three
    // arguments.
    GlCall call{"glDeleteTextures", {long(n)}};
    for (GLsizei i = 0; i < n; ++i)
        call.arguments.push_back(long(textures[i]));
    fakegl::calls.push_back(call);
}

void glGenTextures(GLsizei n, GLuint* textures)
{
    fakegl::calls.push_back({"glGenTextures", {long(n)}});
    // Hands out names in sequence from nextName, starting at 1 after reset.
    for (GLsizei i = 0; i < n; ++i)
        textures[i] = fakegl::nextName++;
}

void glGetIntegerv(GLenum pname, GLint* data)
{
    fakegl::calls.push_back({"glGetIntegerv", {long(pname)}});
    // Answers only this query, and only when maxAnisotropy is positive; otherwise *data keeps the
    // caller's value.
    if (pname == GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT && fakegl::maxAnisotropy > 0)
        *data = fakegl::maxAnisotropy;
}

const GLubyte* glGetString(GLenum name)
{
    // Not recorded, so renderer lookups never appear in calls. Any other name answers null.
    return name == GL_RENDERER ? reinterpret_cast<const GLubyte*>(fakegl::renderer) : nullptr;
}

void glTexParameteri(GLenum target, GLenum pname, GLint param)
{
    fakegl::calls.push_back({"glTexParameteri", {long(target), long(pname), long(param)}});
}

void glTexEnvi(GLenum target, GLenum pname, GLint param)
{
    fakegl::calls.push_back({"glTexEnvi", {long(target), long(pname), long(param)}});
}

void glTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height, GLint border,
                  GLenum format, GLenum type, const void* pixels)
{
    // Records the pixel pointer as its address, so tests can match the exact buffer that was
    // passed in.
    fakegl::calls.push_back({"glTexImage2D",
                             {long(target), long(level), long(internalFormat), long(width), long(height), long(border),
                              long(format), long(type), long(reinterpret_cast<intptr_t>(pixels))}});
}

}  // extern "C"
