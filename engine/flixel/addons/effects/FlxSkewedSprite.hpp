#pragma once
// A sprite sheared by the two angles of its skew (degrees), applied after the scale and
// before the rotation.
#include "flixel/FlxSprite.hpp"

namespace flixel {

class FlxSkewedSprite : public FlxSprite {
    HX_CLASS(FlxSkewedSprite, FlxSprite)
    explicit FlxSkewedSprite(double x = 0, double y = 0, hx::Dynamic simpleGraphic = nullptr);

    // x shears along x as y grows, y along y as x grows; (0, 0) is no skew.
    hx::Ref<FlxPoint> skew;

    void drawComplex(FlxCamera* camera) override;
    void destroy() override;
};

} // namespace flixel
