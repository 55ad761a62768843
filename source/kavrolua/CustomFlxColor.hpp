#pragma once
// The colour class HScript scripts see as FlxColor: named colours scripts may reassign, and
// constructors that build 0xAARRGGBB values from channels, other colour models or text.
#include "hx/String.hpp"

#include <cstdint>

namespace kavrolua {

class CustomFlxColor {
public:
    static int32_t TRANSPARENT;
    static int32_t BLACK;
    static int32_t WHITE;
    static int32_t GRAY;
    static int32_t GREEN;
    static int32_t LIME;
    static int32_t YELLOW;
    static int32_t ORANGE;
    static int32_t RED;
    static int32_t PURPLE;
    static int32_t BLUE;
    static int32_t BROWN;
    static int32_t PINK;
    static int32_t MAGENTA;
    static int32_t CYAN;

    static int32_t fromInt(int32_t value) { return value; }
    // Integer channels are clamped to 0..255.
    static int32_t fromRGB(int red, int green, int blue, int alpha = 255);
    // Fractional channels become floor(f * 255 + 0.5), clamped.
    static int32_t fromRGBFloat(double red, double green, double blue, double alpha = 1);
    static int32_t fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    static int32_t fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static int32_t fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    // "#RRGGBB", "0xAARRGGBB" (any case) or one of the fifteen names; 0 for anything else.
    // The names keep their original values whatever scripts assigned to the statics.
    static int32_t fromString(const hx::String& text);
};

} // namespace kavrolua
