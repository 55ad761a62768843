#pragma once
// Easing curves: progress t in 0..1 to eased progress, 0 at 0 and 1 at 1. The standard
// (Penner) curves; back overshoots by 1.70158, elastic has amplitude 1 and period 0.4, bounce
// uses the usual 2.75 divisions.
#include "hx/Dynamic.hpp"

#include <span>
#include <string_view>

namespace flixel {

using EaseFunction = double (*)(double);

class FlxEase {
public:
    static double linear(double t);
    static double quadIn(double t);
    static double quadOut(double t);
    static double quadInOut(double t);
    static double cubeIn(double t);
    static double cubeOut(double t);
    static double cubeInOut(double t);
    static double quartIn(double t);
    static double quartOut(double t);
    static double quartInOut(double t);
    static double quintIn(double t);
    static double quintOut(double t);
    static double quintInOut(double t);
    static double smoothStepIn(double t);
    static double smoothStepOut(double t);
    static double smoothStepInOut(double t);
    static double smootherStepIn(double t);
    static double smootherStepOut(double t);
    static double smootherStepInOut(double t);
    static double sineIn(double t);
    static double sineOut(double t);
    static double sineInOut(double t);
    static double bounceIn(double t);
    static double bounceOut(double t);
    static double bounceInOut(double t);
    static double circIn(double t);
    static double circOut(double t);
    static double circInOut(double t);
    static double expoIn(double t);
    static double expoOut(double t);
    static double expoInOut(double t);
    static double backIn(double t);
    static double backOut(double t);
    static double backInOut(double t);
    static double elasticIn(double t);
    static double elasticOut(double t);
    static double elasticInOut(double t);

    struct Named {
        const char* name;
        EaseFunction ease;
    };
    // Every curve, by the name scripts use.
    static std::span<const Named> all();
    // The curve of that exact name, or null.
    static EaseFunction byName(std::string_view name);
    // The curve a script value stands for when it is one of these read as a value
    // (FlxEase.quadOut), so tweens call it directly; null otherwise.
    static EaseFunction fromDynamic(const hx::Dynamic& value);
};

} // namespace flixel
