#pragma once
// An untextured quad of one colour, the simplest thing a renderer test can draw.
#include "openfl/display/Quad.hpp"

#include <cstdint>

namespace renderer_test {

inline openfl::Quad solid(float x, float y, float w, float h, uint32_t rgb, float alpha = 1,
                          openfl::BlendMode blend = openfl::BlendMode::NORMAL) {
    openfl::Quad q;
    q.sourceWidth = w;
    q.sourceHeight = h;
    q.tx = x;
    q.ty = y;
    q.multiplier[0] = static_cast<float>(rgb >> 16 & 255) / 255.0f;
    q.multiplier[1] = static_cast<float>(rgb >> 8 & 255) / 255.0f;
    q.multiplier[2] = static_cast<float>(rgb & 255) / 255.0f;
    q.multiplier[3] = alpha;
    q.blend = blend;
    return q;
}

} // namespace renderer_test
