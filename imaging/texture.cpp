#include "imaging/texture.h"

#include <cstring>

GLuint boundTextureName = 0;
bool glContextAvailable = false;

namespace {

// Mesa's software rasterizers sample an unmipmapped texture anisotropically at about a
// hundredth of their plain speed (a show frame with the default assets: 15.7 s against
// 0.15 s), and chromium's SwiftShader (software WebGL, named by the platform) draws the
// page's show faster without it (11.5 frames a second against 9.1); there the upload
// leaves anisotropy at its default of 1.
bool softwareRasterizer()
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && (std::strstr(renderer, "llvmpipe") || std::strstr(renderer, "softpipe") ||
                        std::strstr(renderer, "swrast") || std::strstr(renderer, "SwiftShader"));
}

}  // namespace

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
    if (maxAnisotropy > 0 && !softwareRasterizer())
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, maxAnisotropy);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(filter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GLint(wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GLint(wrap));
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
}
