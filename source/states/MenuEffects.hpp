#pragma once
// The tween shorthands the menus build their effects from.
#include "flixel/tweens/FlxTween.hpp"

#include <string>
#include <utility>

namespace states::menuEffects {

// A tween's target values.
hx::Dynamic values(std::initializer_list<std::pair<std::string, hx::Dynamic>> fields);
flixel::TweenOptions eased(flixel::EaseFunction ease, double startDelay = 0,
                           flixel::TweenOptions::Callback onComplete = nullptr);
// The game camera's zoom up by `amount` over `duration` seconds, sine in-out.
void zoomBy(double amount, double duration);

} // namespace states::menuEffects
