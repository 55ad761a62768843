#pragma once
// A sprite repeated across the camera view on the axes asked for, with spacing between the
// copies; it scrolls, scales and moves as one sprite does, and every copy is a quad of the
// same picture (one batch).
#include "flixel/FlxSprite.hpp"

namespace flixel {

class FlxBackdrop : public FlxSprite {
    HX_CLASS(FlxBackdrop, FlxSprite)
    // repeatAxes takes FlxAxes bits (X 0x01, Y 0x10).
    explicit FlxBackdrop(hx::Dynamic graphic = nullptr, int repeatAxes = 0x11, double spacingX = 0,
                         double spacingY = 0);

    int repeatAxes = 0x11;
    // Gap between copies, in world pixels.
    hx::Ref<FlxPoint> spacing;

    void drawComplex(FlxCamera* camera) override;
    void destroy() override;
};

} // namespace flixel
