#pragma once
// A line of text spelled one ShakeText per character, all shaken again at a fixed random
// interval so the letters tremble independently.
#include "ShakeText.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"

class ShakingText : public flixel::FlxSpriteGroup {
    HX_CLASS(ShakingText, flixel::FlxSpriteGroup)
    ShakingText(double x = 0, double y = 0, hx::String text = "", int size = 42);

    // Seconds between shakes, and the time gathered toward the next.
    double __t = 0;
    double intervalTimer = 1;

    void update(double elapsed) override;
};
