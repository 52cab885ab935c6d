/*
 * Drives Texture against a fake GL that logs every call, and checks the shared bound-name cache
 * boundTextureName. Bind and unbind issue glBindTexture only when the cached name changes. Release
 * deletes the name and clears the cache when that name was the bound one. Upload creates, binds
 * and sets up a new texture in a fixed order of calls. Each case builds a fresh Scene so the log,
 * the cache and the context flag start the same, then compares the exact list of calls and the
 * cache afterwards.
 */
#include "imaging/texture.h"
#include "tests/imaging/fake_gl.h"

#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// The expected log entry for binding name to the 2D target.
const GlCall bind(GLuint name)
{
    return {"glBindTexture", {GL_TEXTURE_2D, long(name)}};
}

// The expected log entry for deleting one texture by name.
const GlCall remove(GLuint name)
{
    return {"glDeleteTextures", {1, long(name)}};
}

// Three records that already hold names 1, 2, 3, with the cache and the call log cleared.
struct Scene {
    Texture a, b, c;
    // Names are set directly, so giving a, b and c their names adds nothing to the call log.
    Scene()
    {
        fakegl::reset();
        glContextAvailable = true;
        boundTextureName = 0;
        a.name = 1;
        b.name = 2;
        c.name = 3;
    }
    ~Scene()
    {
        // Zeroing the names first keeps the three destructors from deleting textures or changing
        // the cache after the case has been checked.
        a.name = b.name = c.name = 0;
        boundTextureName = 0;
    }
};

TEST(TextureBindCache, IssuesOnlyTheCallsThatChangeTheBinding)
{
    // A record with name 0 binds 0 only when something is cached. Releasing the bound name 1
    // empties the cache, so b, renamed to 1, must bind again.
    const struct {
        const char* name;
        std::function<void(Scene&)> steps;
        std::vector<GlCall> expected;
        GLuint boundAfter;
    } cases[] = {
        {"bind twice", [](Scene& s) { s.a.bind(); s.a.bind(); }, {bind(1)}, 1},
        {"A, B, A", [](Scene& s) { s.a.bind(); s.b.bind(); s.a.bind(); }, {bind(1), bind(2), bind(1)}, 1},
        {"unbind with nothing bound", [](Scene& s) { s.a.unbind(); }, {}, 0},
        {"unbind after bind, twice", [](Scene& s) { s.a.bind(); s.a.unbind(); s.a.unbind(); }, {bind(1), bind(0)}, 0},
        {"bind after unbind", [](Scene& s) { s.a.bind(); s.b.unbind(); s.a.bind(); }, {bind(1), bind(0), bind(1)}, 1},
        {"empty record binds 0 unless cached",
         [](Scene& s) { Texture empty; empty.bind(); s.a.bind(); empty.bind(); },
         {bind(1), bind(0)},
         0},
        {"release of an empty record", [](Scene&) { Texture empty; empty.release(); }, {}, 0},
        {"release of the bound name clears the cache",
         [](Scene& s) { s.a.bind(); s.a.release(); s.b.name = 1; s.b.bind(); },
         {bind(1), remove(1), bind(1)},
         1},
        {"release of another name keeps the cache",
         [](Scene& s) { s.a.bind(); s.b.release(); s.a.bind(); },
         {bind(1), remove(2)},
         1},
        {"destruction releases", [](Scene& s) { Texture t; t.name = 9; t.bind(); (void)s; }, {bind(9), remove(9)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        c.steps(scene);
        EXPECT_EQ(fakegl::calls, c.expected);
        EXPECT_EQ(boundTextureName, c.boundAfter);
    }
}

TEST(TextureBindCache, ReleaseWithoutAContextSkipsTheDeletionButForgetsTheName)
{
    Scene scene;
    scene.a.bind();
    // With no context the deletion is not issued, but the name and the cache are still cleared, so
    // neither keeps pointing at the dropped texture.
    glContextAvailable = false;
    scene.a.release();
    glContextAvailable = true;
    EXPECT_EQ(fakegl::calls, std::vector<GlCall>{bind(1)});
    EXPECT_EQ(scene.a.name, 0u);
    EXPECT_EQ(boundTextureName, 0u);
}

TEST(TextureUpload, SetsTheTextureUpAndLeavesItBound)
{
    const uint32_t pixels[4] = {};
    const struct {
        const char* name;
        GLint maxAnisotropy;
        const char* renderer;
        bool anisotropySet;
        int32_t width, height;
    } cases[] = {
        {"no anisotropy", 0, "fake GPU", false, 1024, 1024},
        {"anisotropy 16", 16, "fake GPU", true, 3, 2},
        {"software rasterizer", 16, "llvmpipe (LLVM 15.0.6, 256 bits)", false, 3, 2},
        {"software WebGL", 16, "ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)",
         false, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene;
        // A maximum anisotropy of 0 means the extension is absent. The two software renderers
        // report 16 but must still skip setting it.
        fakegl::maxAnisotropy = c.maxAnisotropy;
        fakegl::renderer = c.renderer;
        // The fake hands out 7 to the next glGenTextures, so the new texture is named 7.
        fakegl::nextName = 7;
        Texture texture;
        texture.upload(pixels, c.width, c.height, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_RGBA);
        std::vector<GlCall> expected = {
            {"glGenTextures", {1}},
            bind(7),
            {"glGetIntegerv", {GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT}},
        };
        if (c.anisotropySet)
            expected.push_back({"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, c.maxAnisotropy}});
        const std::vector<GlCall> rest = {
            {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}},
            {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}},
            {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE}},
            {"glTexParameteri", {GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE}},
            {"glTexEnvi", {GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE}},
            {"glTexImage2D",
             {GL_TEXTURE_2D, 0, GL_RGBA, c.width, c.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
              long(reinterpret_cast<intptr_t>(pixels))}},
        };
        expected.insert(expected.end(), rest.begin(), rest.end());
        EXPECT_EQ(fakegl::calls, expected);
        EXPECT_EQ(texture.name, 7u);
        EXPECT_EQ(boundTextureName, 7u);

        fakegl::calls.clear();
        texture.bind();
        // Upload leaves its texture bound and cached, so binding again issues nothing.
        EXPECT_TRUE(fakegl::calls.empty()) << "the new texture is bound already";

        // A second upload deletes the old texture first.
        fakegl::calls.clear();
        texture.upload(pixels, 1, 1, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_RGBA);
        ASSERT_GE(fakegl::calls.size(), 3u);
        EXPECT_EQ(fakegl::calls[0], remove(7));
        EXPECT_EQ(fakegl::calls[1], (GlCall{"glGenTextures", {1}}));
        // The fake's next name is 8, and the old name 7 is deleted before it is generated.
        EXPECT_EQ(fakegl::calls[2], bind(8));
    }
}

}  // namespace
