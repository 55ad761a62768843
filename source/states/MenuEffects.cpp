/*
 * Builds tween arguments and starts the camera zoom from them: zoomBy passes its target through
 * values and its easing through eased.
 */
#include "states/MenuEffects.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "hx/Anon.hpp"

namespace states::menuEffects {

hx::Dynamic values(std::initializer_list<std::pair<std::string, hx::Dynamic>> fields) {
    return hx::Dynamic(hx::make<hx::Anon>(fields));
}

flixel::TweenOptions eased(flixel::EaseFunction ease, double startDelay, flixel::TweenOptions::Callback onComplete) {
    flixel::TweenOptions options;
    options.ease = ease;
    options.startDelay = startDelay;
    options.onComplete = std::move(onComplete);
    return options;
}

void zoomBy(double amount, double duration) {
    // The target is fixed from the zoom at the call: at 1.05, an amount of 0.1 aims for 1.15.
    flixel::FlxTween::tween(hx::Dynamic(flixel::FlxG::camera), values({{"zoom", flixel::FlxG::camera->zoom + amount}}),
                            duration, eased(flixel::FlxEase::sineInOut));
}

} // namespace states::menuEffects
