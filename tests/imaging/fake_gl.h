// A link-time stand-in for the few GL entry points that Texture uses: each call is
// recorded, and the anisotropy query answers what the test sets. Linked instead of libGL.
#pragma once
#include <GL/gl.h>
#include <string>
#include <vector>

struct GlCall {
    std::string function;
    std::vector<long> arguments;
    bool operator==(const GlCall& other) const
    {
        return function == other.function && arguments == other.arguments;
    }
};

namespace fakegl {
extern std::vector<GlCall> calls;
extern GLint maxAnisotropy;  // what GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT answers; 0: left untouched
extern GLuint nextName;      // the name glGenTextures hands out next
extern const char* renderer; // what GL_RENDERER answers (not recorded as a call)
void reset();
}  // namespace fakegl

std::ostream& operator<<(std::ostream& out, const GlCall& call);
