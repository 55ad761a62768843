#pragma once
// A text that sticks to a sprite: after its own update it takes the sprite's position (plus
// its offsets), angle and alpha. The chart editor labels its drawn notes and events with it.
#include "flixel/text/FlxText.hpp"

namespace states::editors {

class AttachedFlxText : public flixel::FlxText {
    HX_CLASS(AttachedFlxText, flixel::FlxText)
    explicit AttachedFlxText(double x = 0, double y = 0, double fieldWidth = 0, hx::String text = nullptr,
                             int size = 8, bool embeddedFont = true);
    ~AttachedFlxText() override;

    hx::Ref<flixel::FlxSprite> sprTracker;
    double xAdd = 0;
    double yAdd = 0;

    void update(double elapsed) override;
};

} // namespace states::editors
