/*
 * Works out the angle for each step, keeps it in `angle` and writes it to the sprite when there is
 * one.
 */
#include "flixel/tweens/misc/AngleTween.hpp"

#include "hx/Bind.hpp"

namespace flixel {

// Linear in scale: from 90 to 180, a scale of 0.5 gives 135.
void AngleTween::apply(double scale) {
    angle = from_ + (to_ - from_) * scale;
    if (sprite_) sprite_->setField("angle", hx::Dynamic(angle), true);
}

bool AngleTween::isTweenOf(const hx::Object* object, std::string_view fieldPath) const {
    return object && sprite_.get() == object && (fieldPath.empty() || fieldPath == "angle");
}

void AngleTween::destroy() {
    FlxTween::destroy();
    sprite_ = nullptr;
}

HX_REGISTER {
    hx::bind<AngleTween>("flixel.tweens.misc.AngleTween").extends<FlxTween>().var("angle", &AngleTween::angle);
}

} // namespace flixel
