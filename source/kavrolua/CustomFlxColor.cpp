/*
 * Gives scripts colours as signed 32-bit integers, by passing each request to flixel::FlxColor and
 * converting the result with toInt. The named colours are plain mutable statics, filled once at
 * start-up and bound so that scripts can overwrite them. The builder functions do not read these
 * statics, so a reassigned name leaves their results as they were.
 */
#include "kavrolua/CustomFlxColor.hpp"

#include "flixel/util/FlxColor.hpp"
#include "hx/Bind.hpp"

namespace kavrolua {

// The engine's colour type does the work; this class only adds statics scripts may reassign.
int32_t CustomFlxColor::TRANSPARENT = flixel::FlxColor::TRANSPARENT.toInt();
// Opaque colours have the top bit set and so are negative as int32_t: 0xFF000000 is -16777216 and
// white, 0xFFFFFFFF, is -1. Compare them as bit patterns, not by size.
int32_t CustomFlxColor::BLACK = flixel::FlxColor::BLACK.toInt();
int32_t CustomFlxColor::WHITE = flixel::FlxColor::WHITE.toInt();
int32_t CustomFlxColor::GRAY = flixel::FlxColor::GRAY.toInt();
int32_t CustomFlxColor::GREEN = flixel::FlxColor::GREEN.toInt();
// LIME is the full green channel, 0xFF00FF00, while GREEN is the darker 0xFF008000.
int32_t CustomFlxColor::LIME = flixel::FlxColor::LIME.toInt();
int32_t CustomFlxColor::YELLOW = flixel::FlxColor::YELLOW.toInt();
int32_t CustomFlxColor::ORANGE = flixel::FlxColor::ORANGE.toInt();
int32_t CustomFlxColor::RED = flixel::FlxColor::RED.toInt();
int32_t CustomFlxColor::PURPLE = flixel::FlxColor::PURPLE.toInt();
int32_t CustomFlxColor::BLUE = flixel::FlxColor::BLUE.toInt();
int32_t CustomFlxColor::BROWN = flixel::FlxColor::BROWN.toInt();
int32_t CustomFlxColor::PINK = flixel::FlxColor::PINK.toInt();
int32_t CustomFlxColor::MAGENTA = flixel::FlxColor::MAGENTA.toInt();
int32_t CustomFlxColor::CYAN = flixel::FlxColor::CYAN.toInt();

// Alpha is on the 0..255 scale here, unlike in the other builders, so 1 is almost transparent. Red
// 300, green -5, blue 0 clamps to 255, 0, 0 and gives 0xFFFF0000, or -65536.
int32_t CustomFlxColor::fromRGB(int red, int green, int blue, int alpha) {
    return flixel::FlxColor::fromRGB(red, green, blue, alpha).toInt();
}

// A red of 0.5 becomes floor(127.5 + 0.5) = 128, so (0.5, 0, 0) gives 0xFF800000.
int32_t CustomFlxColor::fromRGBFloat(double red, double green, double blue, double alpha) {
    return flixel::FlxColor::fromRGBFloat(red, green, blue, alpha).toInt();
}

// Black darkens the other three inks: (0, 1, 1, 0) is pure red, and the same inks with black at 1
// give opaque black.
int32_t CustomFlxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    return flixel::FlxColor::fromCMYK(cyan, magenta, yellow, black, alpha).toInt();
}

// Hue is in degrees, the rest are fractions. Full saturation and brightness give the pure hue: (0,
// 1, 1) is red, (120, 1, 1) is 0xFF00FF00.
int32_t CustomFlxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    return flixel::FlxColor::fromHSB(hue, saturation, brightness, alpha).toInt();
}

// Here the pure hue lies at lightness 0.5, and 1 is white: (0, 1, 1) is white although the same
// numbers give red in fromHSB.
int32_t CustomFlxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
    return flixel::FlxColor::fromHSL(hue, saturation, lightness, alpha).toInt();
}

int32_t CustomFlxColor::fromString(const hx::String& text) {
    if (text.isNull()) return 0;
    // A text that does not parse ends as 0, the same value as transparent, so a caller cannot tell
    // the two apart.
    return flixel::FlxColor::fromString(text.view()).value_or(flixel::FlxColor()).toInt();
}

// The defaults given here serve script calls and repeat those in the header for C++ calls; a
// change to one must be made in the other.
HX_REGISTER {
    auto b = hx::bind<CustomFlxColor>("kavrolua.CustomFlxColor");
    b.staticVar("TRANSPARENT", &CustomFlxColor::TRANSPARENT)
        .staticVar("BLACK", &CustomFlxColor::BLACK)
        .staticVar("WHITE", &CustomFlxColor::WHITE)
        .staticVar("GRAY", &CustomFlxColor::GRAY)
        .staticVar("GREEN", &CustomFlxColor::GREEN)
        .staticVar("LIME", &CustomFlxColor::LIME)
        .staticVar("YELLOW", &CustomFlxColor::YELLOW)
        .staticVar("ORANGE", &CustomFlxColor::ORANGE)
        .staticVar("RED", &CustomFlxColor::RED)
        .staticVar("PURPLE", &CustomFlxColor::PURPLE)
        .staticVar("BLUE", &CustomFlxColor::BLUE)
        .staticVar("BROWN", &CustomFlxColor::BROWN)
        .staticVar("PINK", &CustomFlxColor::PINK)
        .staticVar("MAGENTA", &CustomFlxColor::MAGENTA)
        .staticVar("CYAN", &CustomFlxColor::CYAN)
        .staticMethod("fromInt", &CustomFlxColor::fromInt, hx::arg("Value"))
        .staticMethod("fromRGB", &CustomFlxColor::fromRGB, hx::arg("Red"), hx::arg("Green"), hx::arg("Blue"),
                      hx::arg("Alpha") = 255)
        .staticMethod("fromRGBFloat", &CustomFlxColor::fromRGBFloat, hx::arg("Red"), hx::arg("Green"),
                      hx::arg("Blue"), hx::arg("Alpha") = 1.0)
        .staticMethod("fromCMYK", &CustomFlxColor::fromCMYK, hx::arg("Cyan"), hx::arg("Magenta"), hx::arg("Yellow"),
                      hx::arg("Black"), hx::arg("Alpha") = 1.0)
        .staticMethod("fromHSB", &CustomFlxColor::fromHSB, hx::arg("Hue"), hx::arg("Saturation"),
                      hx::arg("Brightness"), hx::arg("Alpha") = 1.0)
        .staticMethod("fromHSL", &CustomFlxColor::fromHSL, hx::arg("Hue"), hx::arg("Saturation"),
                      hx::arg("Lightness"), hx::arg("Alpha") = 1.0)
        .staticMethod("fromString", &CustomFlxColor::fromString, hx::arg("str"));
}

} // namespace kavrolua
