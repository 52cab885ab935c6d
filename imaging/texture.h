// Texture: one OpenGL 2D texture name with a one-entry bind cache shared by the process.
// Every bind of the program goes through bind/unbind/release so the cache stays true.
// Needs a current GL context, except construction; release is skipped while
// glContextAvailable is false (textures destroyed after the context is gone).
#pragma once
#include <GL/gl.h>
#include <cstdint>

// Name last bound through Texture::bind, 0 after unbind.
extern GLuint boundTextureName;
// Whether a rendering context is current; set by the owner of the context.
extern bool glContextAvailable;

class Texture {
public:
    GLuint name = 0;
    GLenum target = GL_TEXTURE_2D;

    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    void bind();
    void unbind();
    void release();
    // pixels: width * height RGBA pixels; leaves the new texture bound.
    void upload(const uint32_t* pixels, int32_t width, int32_t height, GLenum filter, GLenum wrap,
                GLenum format);
};
