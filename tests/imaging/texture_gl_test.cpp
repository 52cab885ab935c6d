/*
 * Uploads a small 4 by 2 texture on a real offscreen GL context and reads everything back: the
 * bound name, the pixels, the size, the filters, the wrap modes, the environment mode and the
 * anisotropy. It does this for two filter and wrap pairs, then checks that release deletes the
 * texture and clears the bound-name cache.
 */
#include "imaging/texture.h"
#include "tests/support/offscreen_gl.h"

#include <gtest/gtest.h>
#include <cstring>
#include <vector>

namespace {

TEST(TextureOnMesa, UploadRoundTripsPixelsFilterWrapAndAnisotropy)
{
    OffscreenGL gl(64, 64);
    ASSERT_TRUE(gl.ok());
    // Starts the cache at nothing bound, in step with the new context.
    boundTextureName = 0;
    const std::vector<uint32_t> pixels = {0xFF0000FFu, 0x8000FF00u, 0x00FF0000u, 0x12345678u,
                                          0xFFFFFFFFu, 0x00000000u, 0x7F7F7F7Fu, 0xA0B0C0D0u};
    const struct {
        GLenum filter, wrap;
    } cases[] = {{GL_LINEAR, GL_CLAMP_TO_EDGE}, {GL_NEAREST, GL_REPEAT}};
    GLint driverMax = 0;
    glGetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &driverMax);
    // Clears any error this query raises where the anisotropy extension is missing, so the last
    // check sees only later errors.
    glGetError();
    for (const auto& c : cases) {
        Texture texture;
        texture.upload(pixels.data(), 4, 2, c.filter, c.wrap, GL_RGBA);
        ASSERT_NE(texture.name, 0u);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), texture.name);
        EXPECT_EQ(boundTextureName, texture.name);

        // Filled with a marker value, so any entry the read leaves unwritten fails the comparison.
        std::vector<uint32_t> back(pixels.size(), 0xDEADBEEFu);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
        EXPECT_EQ(back, pixels);
        GLint width = 0, height = 0, magFilter = 0, minFilter = 0, wrapS = 0, wrapT = 0, envMode = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
        EXPECT_EQ(width, 4);
        EXPECT_EQ(height, 2);
        EXPECT_EQ(GLenum(magFilter), c.filter);
        EXPECT_EQ(GLenum(minFilter), c.filter);
        EXPECT_EQ(GLenum(wrapS), c.wrap);
        EXPECT_EQ(GLenum(wrapT), c.wrap);
        EXPECT_EQ(envMode, GL_MODULATE);
        GLfloat anisotropy = 0.0f;
        glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        // llvmpipe reports 16 but is left at 1: anisotropic sampling costs it 100x.
        const bool software = std::strstr(reinterpret_cast<const char*>(glGetString(GL_RENDERER)), "llvmpipe");
        // Anisotropy must be the driver maximum, or 1 when the driver reports none or is llvmpipe.
        EXPECT_EQ(anisotropy, driverMax > 0 && !software ? GLfloat(driverMax) : 1.0f);
        // Clears any error from reading anisotropy where the extension is missing.
        glGetError();

        const GLuint name = texture.name;
        texture.release();
        // After release the name no longer names a texture, and the cache is back to 0.
        EXPECT_EQ(glIsTexture(name), GL_FALSE);
        EXPECT_EQ(boundTextureName, 0u);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
