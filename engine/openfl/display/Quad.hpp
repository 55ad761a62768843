#pragma once
// One quad handed to the batcher: a part of a bitmap placed by an affine transform,
// coloured and blended. Plain data, filled on the stack by whoever draws.
#include "openfl/display/BlendMode.hpp"

#include <cstdint>

namespace openfl {

class BitmapData;
class GLProgram;

struct Quad {
    BitmapData* bitmap = nullptr; // null: a solid quad of the multiplier's colour
    // The source rectangle in bitmap pixels; its size is the quad's size before the transform.
    float sourceX = 0;
    float sourceY = 0;
    float sourceWidth = 1;
    float sourceHeight = 1;
    // Maps the quad's own (0,0)-(sourceWidth,sourceHeight) to target pixels.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // From any affine matrix with the fields a, b, c, d, tx, ty.
    template <class M> void setTransform(const M& m) {
        a = static_cast<float>(m.a);
        b = static_cast<float>(m.b);
        c = static_cast<float>(m.c);
        d = static_cast<float>(m.d);
        tx = static_cast<float>(m.tx);
        ty = static_cast<float>(m.ty);
    }
    float multiplier[4] = {1, 1, 1, 1}; // red, green, blue, alpha
    float offset[4] = {0, 0, 0, 0};     // in 0..255 units, as a ColorTransform has them
    BlendMode blend = BlendMode::NORMAL;
    GLProgram* program = nullptr; // null: the renderer's default program
    bool smoothing = false;
    // Clipping through the stencil buffer. A mask writer marks the pixels where its picture is
    // at least half opaque and draws no colour (nor its program); writers in a row with one
    // `mask` id build one mask, and the next writer after a tester starts a new one. A tester
    // draws only on the latest mask.
    enum class Stencil : uint8_t { NONE, WRITE_MASK, TEST_MASK };
    Stencil stencil = Stencil::NONE;
    uint32_t mask = 0;
};

} // namespace openfl
