/*
 * Carries a multiplier and an offset for each of red, green, blue and alpha; applying them is left
 * to whoever reads the fields.
 */
#pragma once
// Per-channel colour change: out = in × multiplier + offset (offsets in 0..255 units).
#include "hx/Class.hpp"
#include "hx/Object.hpp"

namespace openfl {

class ColorTransform : public hx::Object {
    HX_CLASS(ColorTransform, hx::Object)
    ColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                   double alphaMultiplier = 1, double redOffset = 0, double greenOffset = 0, double blueOffset = 0,
                   double alphaOffset = 0)
        : redMultiplier(redMultiplier), greenMultiplier(greenMultiplier), blueMultiplier(blueMultiplier),
          alphaMultiplier(alphaMultiplier), redOffset(redOffset), greenOffset(greenOffset), blueOffset(blueOffset),
          alphaOffset(alphaOffset) {}

    // A multiplier of 0.5 with an offset of 20 turns 100 into 70. Nothing is clamped here, so a
    // result can leave 0..255.
    double redMultiplier, greenMultiplier, blueMultiplier, alphaMultiplier;
    double redOffset, greenOffset, blueOffset, alphaOffset;
};

} // namespace openfl
