#include "imaging/texture.h"

GLuint boundTextureName = 0;
bool glContextAvailable = false;

Texture::~Texture()
{
    release();
}

void Texture::bind()
{
    if (name == boundTextureName)
        return;
    boundTextureName = name;
    glBindTexture(target, name);
}

void Texture::unbind()
{
    if (boundTextureName == 0)
        return;
    boundTextureName = 0;
    glBindTexture(target, 0);
}

void Texture::release()
{
    if (name == 0)
        return;
    // GL reverts the binding of a deleted texture to 0.
    if (boundTextureName == name)
        boundTextureName = 0;
    // Records destroyed at exit outlive the context; GL calls then reach nothing safe.
    if (glContextAvailable)
        glDeleteTextures(1, &name);
    name = 0;
}

void Texture::upload(const uint32_t* pixels, int32_t width, int32_t height, GLenum filter, GLenum wrap,
                     GLenum format)
{
    release();
    glGenTextures(1, &name);
    bind();
    // Left at 0 by a driver without the extension, which then gets no anisotropy call.
    GLint maxAnisotropy = 0;
    glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
    if (maxAnisotropy > 0)
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrap));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
}
