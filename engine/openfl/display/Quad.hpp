#pragma once
// One quad handed to the batcher: a part of a bitmap placed by an affine transform,
// coloured and blended. Plain data, filled on the stack by whoever draws.
#include "openfl/display/BlendMode.hpp"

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
    float multiplier[4] = {1, 1, 1, 1}; // red, green, blue, alpha
    float offset[4] = {0, 0, 0, 0};     // in 0..255 units, as a ColorTransform has them
    BlendMode blend = BlendMode::NORMAL;
    GLProgram* program = nullptr; // null: the renderer's default program
    bool smoothing = false;
};

} // namespace openfl
