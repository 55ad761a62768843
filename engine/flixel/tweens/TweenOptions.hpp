#pragma once
// What a tween is created with: its type, ease, delays and callbacks.
#include "flixel/tweens/FlxEase.hpp"
#include "flixel/tweens/FlxTweenType.hpp"
#include "hx/Dynamic.hpp"

#include <functional>

namespace flixel {

class FlxTween;

struct TweenOptions {
    using Callback = std::function<void(FlxTween*)>;
    int type = FlxTweenType::ONESHOT;
    EaseFunction ease = nullptr;   // null: linear
    hx::Dynamic scriptEase;        // any other function value, used when ease is null
    Callback onStart, onUpdate, onComplete;
    double startDelay = 0;
    double loopDelay = 0;

    // From a script record {type, ease, startDelay, loopDelay, onStart, onUpdate, onComplete};
    // null gives the defaults.
    static TweenOptions fromDynamic(const hx::Dynamic& options);
};

} // namespace flixel
