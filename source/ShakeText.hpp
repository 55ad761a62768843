#pragma once
// A text that draws displaced and turned by a small random amount, chosen anew at each shake.
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"

class ShakeText : public flixel::FlxText {
    HX_CLASS(ShakeText, flixel::FlxText)
    ShakeText(double x = 0, double y = 0, hx::String text = "", int size = 32);

    // Screen pixels added to the draw position.
    hx::Ref<flixel::FlxPoint> __shakeOffset;

    // New offsets in x and y and a new angle, each a random value in [min, max].
    void shake(double min = 0, double max = 1);
    void drawComplex(flixel::FlxCamera* camera) override;
};
