/*
 * Grows an axis-aligned box over the transformed corners of the quads added, so its edges are
 * final once all quads are in.
 */
#pragma once
// The rectangle around the quads handed to it that draw colour (mask writers do not).
#include "flxanimate/display/QuadSink.hpp"

#include <algorithm>
#include <limits>

namespace flxanimate {

class BoundsSink final : public QuadSink {
public:
    void add(const openfl::Quad& q) override {
        if (q.stencil == openfl::Quad::Stencil::WRITE_MASK) return;
        // Rotation or mirroring can make any corner the extreme: with a = -1, c = 0, width 10 and
        // tx 5, x runs from -5 to 5.
        const float xs[4] = {q.tx, q.tx + q.a * q.sourceWidth, q.tx + q.c * q.sourceHeight,
                             q.tx + q.a * q.sourceWidth + q.c * q.sourceHeight};
        const float ys[4] = {q.ty, q.ty + q.b * q.sourceWidth, q.ty + q.d * q.sourceHeight,
                             q.ty + q.b * q.sourceWidth + q.d * q.sourceHeight};
        left = std::min({left, xs[0], xs[1], xs[2], xs[3]});
        right = std::max({right, xs[0], xs[1], xs[2], xs[3]});
        top = std::min({top, ys[0], ys[1], ys[2], ys[3]});
        bottom = std::max({bottom, ys[0], ys[1], ys[2], ys[3]});
    }
    // True before the first add, as the edges start inverted, and for a box without area.
    bool empty() const { return !(right > left && bottom > top); }

    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::max(), bottom = std::numeric_limits<float>::lowest();
};

} // namespace flxanimate
