/*
 * Converts between axis flags and their names, and gives scripts both directions along with the
 * constants.
 */
#include "flixel/util/FlxAxes.hpp"

#include "hx/Bind.hpp"
#include "hx/StringTools.hpp"

namespace flixel {

// Surrounding blanks are dropped first, so " XY " gives 0x11. An unknown name gives the same
// result as "none", so callers can't tell them apart.
int FlxAxes::fromString(std::string_view name) {
    hx::String n = hx::StringTools::trim(hx::String(name)).toLowerCase();
    if (n == "x") return X;
    if (n == "y") return Y;
    if (n == "xy" || n == "yx" || n == "both") return XY;
    return NONE;
}

hx::String FlxAxes::toString(int axes) {
    // Other bits are masked off first: 0x13 still reads as "xy".
    switch (axes & XY) {
    case X: return "x";
    case Y: return "y";
    case XY: return "xy";
    default: return "none";
    }
}

HX_REGISTER {
    hx::bind<FlxAxes>("flixel.util.FlxAxes")
        .staticVar("NONE", &FlxAxes::NONE)
        .staticVar("X", &FlxAxes::X)
        .staticVar("Y", &FlxAxes::Y)
        .staticVar("XY", &FlxAxes::XY)
        .staticMethod("fromString", &FlxAxes::fromString, hx::arg("axes"))
        .staticMethod("toString", &FlxAxes::toString, hx::arg("axes"));
}

} // namespace flixel
