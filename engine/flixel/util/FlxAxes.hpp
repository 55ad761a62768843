#pragma once
// Axis sets as bit flags, Int values to scripts: X 0x01, Y 0x10, XY 0x11, NONE 0x00.
#include "hx/String.hpp"

#include <string_view>

namespace flixel {

struct FlxAxes {
    static constexpr int NONE = 0x00;
    static constexpr int X = 0x01;
    static constexpr int Y = 0x10;
    static constexpr int XY = 0x11;

    static constexpr bool hasX(int axes) { return (axes & X) != 0; }
    static constexpr bool hasY(int axes) { return (axes & Y) != 0; }
    // "x", "y", "xy" (or "both"), "none", in any case; anything else is NONE.
    static int fromString(std::string_view name);
    static hx::String toString(int axes);
};

} // namespace flixel
