#pragma once
// A week title of the story menu: a still picture that eases vertically into its list slot and
// flashes when its week is chosen.
#include "flixel/FlxSprite.hpp"
#include "flixel/util/FlxColor.hpp"

namespace objects {

class MenuItem : public flixel::FlxSprite {
    HX_CLASS(MenuItem, flixel::FlxSprite)
    MenuItem(double x, double y, hx::String weekName = "");

    double targetY = 0;
    bool isFlashing = false;
    double _flashingElapsed = 0;
    flixel::FlxColor _flashColor = 0xFF33FFFF;
    int flashes_ps = 6;

    bool set_isFlashing(bool value);
    void update(double elapsed) override;
};

} // namespace objects
