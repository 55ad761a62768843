#pragma once
// The message a menu shows when the chart it was about to play does not load: the error over
// a dark backdrop, fixed to the screen, hidden until shown.
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/text/FlxText.hpp"

namespace objects {

class ChartErrorNotice : public flixel::FlxSpriteGroup {
    HX_CLASS(ChartErrorNotice, flixel::FlxSpriteGroup)
    ChartErrorNotice();

    hx::Ref<flixel::FlxText> text;

    // The loader's error as the player reads it: a built-in chart that is not there is named
    // as a missing file.
    static hx::String describe(const hx::String& error);
    // Writes the error's trace line, shows it, plays the cancel sound and undoes the menu's
    // exit effects (camera fade, zoom and angle; the music's pitch).
    void show(const hx::String& error);
};

} // namespace objects
