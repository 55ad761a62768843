#pragma once
// One line of the on-screen script message list: shown six seconds, faded over the last one,
// then killed for reuse; a line pushed off the bottom of the screen dies at once.
#include "flixel/text/FlxText.hpp"

namespace kavrolua {

class DebugLuaText : public flixel::FlxText {
    HX_CLASS(DebugLuaText, flixel::FlxText)
    DebugLuaText();

    // Seconds left before the line starts to vanish.
    double disableTime = 6;

    void update(double elapsed) override;
};

} // namespace kavrolua
