#pragma once
// A two-colour bar (health, song time): a left and a right fill under a frame image. Each update
// it polls its value function and splits the frame's inner area between the fills with clip
// rectangles, recomputed only when the percentage changes.
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Anon.hpp"

#include <functional>

namespace objects {

class Bar : public flixel::FlxSpriteGroup {
    HX_CLASS(Bar, flixel::FlxSpriteGroup)
    // Without the frame image the bar has no frame and an inner area of 0 × 0.
    explicit Bar(double x = 0, double y = 0, hx::String image = "healthBar",
                 std::function<double()> valueFunction = nullptr, double boundMin = 0, double boundMax = 1);

    hx::Ref<flixel::FlxSprite> leftBar;
    hx::Ref<flixel::FlxSprite> rightBar;
    hx::Ref<flixel::FlxSprite> bg;
    // Polled every update; scripts may assign a function of their own.
    std::function<double()> valueFunction;
    double percent = 0;
    // {min, max}: the value range mapped onto 0..100; a null bound does not clamp.
    hx::Ref<hx::Anon> bounds;
    bool leftToRight = true;
    // The boundary between the fills, in world x.
    double barCenter = 0;
    int barWidth = 1;
    int barHeight = 1;
    hx::Ref<flixel::FlxPoint> barOffset;
    bool enabled = true;

    void setBounds(double min, double max);
    // A null side keeps its colour.
    void setColors(const hx::Dynamic& left = hx::Dynamic(), const hx::Dynamic& right = hx::Dynamic());
    void updateBar();
    void regenerateClips();

    double set_percent(double value);
    bool set_leftToRight(bool value);
    int set_barWidth(int value);
    int set_barHeight(int value);

    void update(double elapsed) override;

    // The value as a percentage of the bounds; equal bounds give 0.
    double percentOf(double value) const;
};

} // namespace objects
