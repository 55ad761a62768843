/*
 * Blends linearly between two numbers, storing each step in `value` before calling the function,
 * which may therefore read it from the tween.
 */
#include "flixel/tweens/misc/NumTween.hpp"

#include "hx/Bind.hpp"

namespace flixel {

void NumTween::apply(double scale) {
    value = from_ + (to_ - from_) * scale;
    if (tweenFunction_) tweenFunction_(value);
}

void NumTween::destroy() {
    FlxTween::destroy();
    tweenFunction_ = nullptr;
}

HX_REGISTER {
    hx::bind<NumTween>("flixel.tweens.misc.NumTween").extends<FlxTween>().var("value", &NumTween::value);
}

} // namespace flixel
