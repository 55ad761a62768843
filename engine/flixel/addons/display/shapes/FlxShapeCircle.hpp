#pragma once
// A circle drawn into the sprite's own picture: filled with fillColor, outlined by the line
// style's thickness and color ({thickness: 0} draws no outline). The picture is
// 2 × radius + thickness pixels square, with the circle's centre in its middle.
#include "flixel/FlxSprite.hpp"

namespace flixel {

class FlxShapeCircle : public FlxSprite {
    HX_CLASS(FlxShapeCircle, FlxSprite)
    FlxShapeCircle(double x = 0, double y = 0, double radius = 10, hx::Dynamic lineStyle = nullptr,
                   FlxColor fillColor = FlxColor::WHITE);

    double radius = 10;
    double set_radius(double value);
    FlxColor fillColor;
    FlxColor set_fillColor(FlxColor value);
    // A record with `thickness` and `color`; null is no outline.
    hx::Dynamic lineStyle;
    hx::Dynamic set_lineStyle(hx::Dynamic value);

    // Paints the picture again from the current radius, line style and fill.
    void redraw();
};

} // namespace flixel
