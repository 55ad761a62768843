/*
 * Blends the two colours at each step and pushes the result to the sprite as two separate fields.
 */
#include "flixel/tweens/misc/ColorTween.hpp"

#include "hx/Bind.hpp"

namespace flixel {

void ColorTween::apply(double scale) {
    // Uses the public startColor and endColor as they are now, so a script that changes either one
    // mid-tween alters the next step.
    color = FlxColor::interpolate(startColor, endColor, scale);
    if (!sprite_) return;
    sprite_->setField("color", hx::Dynamic(color.toInt()), true);
    sprite_->setField("alpha", hx::Dynamic(color.get_alphaFloat()), true);
}

bool ColorTween::isTweenOf(const hx::Object* object, std::string_view fieldPath) const {
    return object && sprite_.get() == object && (fieldPath.empty() || fieldPath == "color");
}

// With sprite_ null, isTweenOf matches nothing.
void ColorTween::destroy() {
    FlxTween::destroy();
    sprite_ = nullptr;
}

HX_REGISTER {
    hx::bind<ColorTween>("flixel.tweens.misc.ColorTween")
        .extends<FlxTween>()
        .var("color", &ColorTween::color)
        .var("startColor", &ColorTween::startColor)
        .var("endColor", &ColorTween::endColor);
}

} // namespace flixel
