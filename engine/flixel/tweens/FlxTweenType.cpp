/*
 * Exposes the tween type flags to scripts as static values, so the `type` a script passes is the
 * same number TweenOptions stores.
 */
#include "flixel/tweens/FlxTweenType.hpp"

#include "hx/Bind.hpp"

namespace flixel {

HX_REGISTER {
    hx::bind<FlxTweenType>("flixel.tweens.FlxTweenType")
        .staticVar("PERSIST", &FlxTweenType::PERSIST)
        .staticVar("LOOPING", &FlxTweenType::LOOPING)
        .staticVar("PINGPONG", &FlxTweenType::PINGPONG)
        .staticVar("ONESHOT", &FlxTweenType::ONESHOT)
        .staticVar("BACKWARD", &FlxTweenType::BACKWARD);
}

} // namespace flixel
