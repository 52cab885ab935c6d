// Null GL seam: do-nothing GL and GLU entry points for the show and the code under it, so
// logic is tested and timed with no context. Calls go to a fixed log that never
// allocates; calls beyond its capacity are counted, not kept.
#pragma once
#include <GL/gl.h>
#include <cstddef>
#include <cstdint>

namespace nullgl {

enum class Op : uint8_t {
    Begin, End, Vertex, TexCoord, Color, Translate, Rotate, PushMatrix, PopMatrix,
    BindTexture, GenTextures, DeleteTextures, TexImage, Enable, Disable, BlendFunc, Fog,
    ClearColor, Other,
};

struct Call {
    Op op;
    GLenum e;    // enum argument (mode, target, capability), when there is one
    float v[4];  // numeric arguments in order; TexImage: format, width, height, first alpha
};

constexpr size_t logCapacity = 1 << 16;

struct Log {
    Call calls[logCapacity];
    size_t size = 0;     // calls kept
    size_t dropped = 0;  // calls beyond capacity
    size_t count(Op op) const;
};

extern Log log;
// Forgets every logged call; texture names keep counting up.
void clear();
// Whether logging is on (counting costs are measured with it off).
extern bool logging;

}  // namespace nullgl
