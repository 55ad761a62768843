#pragma once
// Blends two colours; with a sprite, each step sets its `color` to the blend and its `alpha` to
// the blend's alpha byte / 255.
#include "flixel/tweens/FlxTween.hpp"

namespace flixel {

class ColorTween : public FlxTween {
    HX_CLASS(ColorTween, FlxTween)
    ColorTween(const TweenOptions& options, const hx::Dynamic& sprite, FlxColor startColor, FlxColor endColor,
               FlxTweenManager* manager = nullptr)
        : FlxTween(options, manager), color(startColor), startColor(startColor), endColor(endColor),
          sprite_(sprite.asObject()) {}

    FlxColor color;
    FlxColor startColor;
    FlxColor endColor;

    bool isTweenOf(const hx::Object* object, std::string_view fieldPath) const override;
    void destroy() override;

protected:
    void apply(double scale) override;

private:
    hx::Ref<hx::Object> sprite_;
};

} // namespace flixel
