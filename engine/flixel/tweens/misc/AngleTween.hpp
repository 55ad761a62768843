#pragma once
// Turns a sprite's `angle` from one value to another (or only counts, without a sprite).
#include "flixel/tweens/FlxTween.hpp"

namespace flixel {

class AngleTween : public FlxTween {
    HX_CLASS(AngleTween, FlxTween)
    AngleTween(const TweenOptions& options, const hx::Dynamic& sprite, double fromAngle, double toAngle,
               FlxTweenManager* manager = nullptr)
        : FlxTween(options, manager), angle(fromAngle), from_(fromAngle), to_(toAngle), sprite_(sprite.asObject()) {}

    double angle;

    bool isTweenOf(const hx::Object* object, std::string_view fieldPath) const override;
    void destroy() override;

protected:
    void apply(double scale) override;

private:
    double from_, to_;
    hx::Ref<hx::Object> sprite_;
};

} // namespace flixel
