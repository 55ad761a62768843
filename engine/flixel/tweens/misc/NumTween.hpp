#pragma once
// Moves a plain number from one value to another, handing each step to a function.
#include "flixel/tweens/FlxTween.hpp"

namespace flixel {

class NumTween : public FlxTween {
    HX_CLASS(NumTween, FlxTween)
    NumTween(const TweenOptions& options, double from, double to, std::function<void(double)> tweenFunction,
             FlxTweenManager* manager = nullptr)
        : FlxTween(options, manager), value(from), from_(from), to_(to), tweenFunction_(std::move(tweenFunction)) {}

    double value;

    void destroy() override;

protected:
    void apply(double scale) override;

private:
    double from_, to_;
    std::function<void(double)> tweenFunction_;
};

} // namespace flixel
