/*
 * Maps plain progress to eased progress with stateless functions and gives access to them by name.
 * Several curves are built from a sibling, by mirroring it or by stretching half of its range. One
 * table pairs each name with its function and feeds the listing, the name lookup and the script
 * binding, so a curve added there reaches all three. Inputs are not clamped, so callers keep t
 * within 0..1.
 */
#include "flixel/tweens/FlxEase.hpp"

#include "hx/Bind.hpp"
#include "hx/BoundMethod.hpp"

#include <cmath>
#include <numbers>

namespace flixel {

namespace {

constexpr double pi = std::numbers::pi;
constexpr double backS = 1.70158;
// The in-out curve halves its output, so it needs the larger constant (about 2.595) to keep its
// dip and overshoot near 0.1, as in backIn and backOut.
constexpr double backInOutS = backS * 1.525;
constexpr double elasticPeriod = 0.4;
constexpr double elasticShift = elasticPeriod / 4; // asin(1 / amplitude) × period / 2π, amplitude 1

} // namespace

double FlxEase::linear(double t) { return t; }

double FlxEase::quadIn(double t) { return t * t; }
double FlxEase::quadOut(double t) { return -t * (t - 2); }
double FlxEase::quadInOut(double t) {
    if (t <= 0.5) return t * t * 2;
    t -= 1;
    return 1 - t * t * 2;
}

double FlxEase::cubeIn(double t) { return t * t * t; }
double FlxEase::cubeOut(double t) {
    t -= 1;
    return 1 + t * t * t;
}
double FlxEase::cubeInOut(double t) {
    if (t <= 0.5) return t * t * t * 4;
    // Shifts the second half to -0.5..0, where the cube is negative and reaches 0 at the end: t =
    // 0.75 gives 1 - 0.015625 * 4 = 0.9375.
    t -= 1;
    return 1 + t * t * t * 4;
}

double FlxEase::quartIn(double t) { return t * t * t * t; }
double FlxEase::quartOut(double t) {
    t -= 1;
    return 1 - t * t * t * t;
}
double FlxEase::quartInOut(double t) {
    if (t <= 0.5) return t * t * t * t * 8;
    // Maps the second half onto -1..0: t = 0.75 becomes -0.5 and returns (1 - 0.0625) / 2 + 0.5 =
    // 0.96875.
    t = t * 2 - 2;
    return (1 - t * t * t * t) / 2 + 0.5;
}

double FlxEase::quintIn(double t) { return t * t * t * t * t; }
double FlxEase::quintOut(double t) {
    t -= 1;
    return t * t * t * t * t + 1;
}
double FlxEase::quintInOut(double t) {
    t *= 2;
    if (t < 1) return t * t * t * t * t / 2;
    t -= 2;
    return (t * t * t * t * t + 2) / 2;
}

double FlxEase::smoothStepInOut(double t) { return t * t * (3 - 2 * t); }
// Stretches the first half of the in-out curve over the whole range; doubling lifts its midpoint
// value 0.5 to 1.
double FlxEase::smoothStepIn(double t) { return 2 * smoothStepInOut(t / 2); }
// Uses the second half instead; subtracting 1 brings its starting value, 2 * 0.5, back to 0.
double FlxEase::smoothStepOut(double t) { return 2 * smoothStepInOut(t / 2 + 0.5) - 1; }

double FlxEase::smootherStepInOut(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }
double FlxEase::smootherStepIn(double t) { return 2 * smootherStepInOut(t / 2); }
double FlxEase::smootherStepOut(double t) { return 2 * smootherStepInOut(t / 2 + 0.5) - 1; }

// The end is pinned because cos(pi / 2) in doubles is a tiny nonzero number, which would leave the
// result just short of 1.
double FlxEase::sineIn(double t) { return t == 1 ? 1 : 1 - std::cos(pi / 2 * t); }
double FlxEase::sineOut(double t) { return std::sin(pi / 2 * t); }
double FlxEase::sineInOut(double t) { return -std::cos(pi * t) / 2 + 0.5; }

// Four parabolas with the same steepness, 2.75 squared. The first rises from 0 to 1 at t = 1 /
// 2.75; the others dip to 0.75, 0.9375 and 0.984375 and return to 1 where the next begins, so the
// offsets and floors must change together.
double FlxEase::bounceOut(double t) {
    constexpr double d = 2.75;
    if (t < 1 / d) return 7.5625 * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return 7.5625 * t * t + 0.984375;
}
double FlxEase::bounceIn(double t) { return 1 - bounceOut(1 - t); }
double FlxEase::bounceInOut(double t) {
    // Each half runs a full bounce at double speed and half height: t = 0.25 gives (1 -
    // bounceOut(0.5)) / 2 = (1 - 0.765625) / 2, about 0.117.
    return t < 0.5 ? (1 - bounceOut(1 - 2 * t)) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
}

// Needs t within -1..1; beyond that the square root is of a negative number and the result is NaN.
double FlxEase::circIn(double t) { return 1 - std::sqrt(1 - t * t); }
double FlxEase::circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double FlxEase::circInOut(double t) {
    if (t <= 0.5) return (1 - std::sqrt(1 - t * t * 4)) / 2;
    t = t * 2 - 2;
    return (std::sqrt(1 - t * t) + 1) / 2;
}

// The exponential curves never reach their ends on their own: the ends are pinned.
double FlxEase::expoIn(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double FlxEase::expoOut(double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }
double FlxEase::expoInOut(double t) {
    if (t == 0 || t == 1) return t;
    return t < 0.5 ? std::pow(2, 10 * (t * 2 - 1)) / 2 : (2 - std::pow(2, -10 * (t * 2 - 1))) / 2;
}

// Falls to about -0.1 near t = 0.42 before rising, so callers must accept results outside 0..1.
double FlxEase::backIn(double t) { return t * t * ((backS + 1) * t - backS); }
double FlxEase::backOut(double t) {
    t -= 1;
    return t * t * ((backS + 1) * t + backS) + 1;
}
double FlxEase::backInOut(double t) {
    t *= 2;
    if (t < 1) return t * t * ((backInOutS + 1) * t - backInOutS) / 2;
    t -= 2;
    return (t * t * ((backInOutS + 1) * t + backInOutS) + 2) / 2;
}

double FlxEase::elasticIn(double t) {
    // Without the pin, t = 0 would give about -0.001 (minus 2 to the power -10) instead of 0.
    if (t == 0 || t == 1) return t;
    t -= 1;
    return -(std::pow(2, 10 * t) * std::sin((t - elasticShift) * (2 * pi) / elasticPeriod));
}
double FlxEase::elasticOut(double t) {
    if (t == 0 || t == 1) return t;
    return std::pow(2, -10 * t) * std::sin((t - elasticShift) * (2 * pi) / elasticPeriod) + 1;
}
double FlxEase::elasticInOut(double t) {
    // Centres the wave on the midpoint, where both branches give 0.5. At either end the sine is
    // zero up to rounding, so no pin is needed.
    t -= 0.5;
    double wave = std::sin((t - elasticShift) * (2 * pi) / elasticPeriod);
    if (t < 0) return -0.5 * std::pow(2, 10 * t) * wave;
    return std::pow(2, -10 * t) * wave * 0.5 + 1;
}

namespace {

constexpr FlxEase::Named curves[] = {
    {"linear", &FlxEase::linear},
    {"quadIn", &FlxEase::quadIn},
    {"quadOut", &FlxEase::quadOut},
    {"quadInOut", &FlxEase::quadInOut},
    {"cubeIn", &FlxEase::cubeIn},
    {"cubeOut", &FlxEase::cubeOut},
    {"cubeInOut", &FlxEase::cubeInOut},
    {"quartIn", &FlxEase::quartIn},
    {"quartOut", &FlxEase::quartOut},
    {"quartInOut", &FlxEase::quartInOut},
    {"quintIn", &FlxEase::quintIn},
    {"quintOut", &FlxEase::quintOut},
    {"quintInOut", &FlxEase::quintInOut},
    {"smoothStepIn", &FlxEase::smoothStepIn},
    {"smoothStepOut", &FlxEase::smoothStepOut},
    {"smoothStepInOut", &FlxEase::smoothStepInOut},
    {"smootherStepIn", &FlxEase::smootherStepIn},
    {"smootherStepOut", &FlxEase::smootherStepOut},
    {"smootherStepInOut", &FlxEase::smootherStepInOut},
    {"sineIn", &FlxEase::sineIn},
    {"sineOut", &FlxEase::sineOut},
    {"sineInOut", &FlxEase::sineInOut},
    {"bounceIn", &FlxEase::bounceIn},
    {"bounceOut", &FlxEase::bounceOut},
    {"bounceInOut", &FlxEase::bounceInOut},
    {"circIn", &FlxEase::circIn},
    {"circOut", &FlxEase::circOut},
    {"circInOut", &FlxEase::circInOut},
    {"expoIn", &FlxEase::expoIn},
    {"expoOut", &FlxEase::expoOut},
    {"expoInOut", &FlxEase::expoInOut},
    {"backIn", &FlxEase::backIn},
    {"backOut", &FlxEase::backOut},
    {"backInOut", &FlxEase::backInOut},
    {"elasticIn", &FlxEase::elasticIn},
    {"elasticOut", &FlxEase::elasticOut},
    {"elasticInOut", &FlxEase::elasticInOut},
};

} // namespace

std::span<const FlxEase::Named> FlxEase::all() { return curves; }

EaseFunction FlxEase::byName(std::string_view name) {
    // The match is case-sensitive, and a linear scan is enough for a table this short.
    for (const auto& c : curves)
        if (name == c.name) return c.ease;
    return nullptr;
}

EaseFunction FlxEase::fromDynamic(const hx::Dynamic& value) {
    auto* bound = dynamic_cast<hx::BoundMethod*>(value.asFunction());
    if (!bound || !bound->member()) return nullptr;
    const hx::Member* member = bound->member();
    // Compares the member itself, not just its name, so a method called "quadOut" on another class
    // is not taken for this curve.
    if (hx::classOf<FlxEase>()->findStatic(member->name()) != member) return nullptr;
    return byName(member->name());
}

HX_REGISTER {
    auto b = hx::bind<FlxEase>("flixel.tweens.FlxEase");
    for (const auto& c : curves) b.staticMethod(c.name, c.ease, hx::arg("t"));
}

} // namespace flixel
