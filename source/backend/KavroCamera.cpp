/*
 * Eases the scroll toward the follow target by a share computed from the elapsed time, and stores
 * the follow rate without clamping it.
 */
#include "backend/KavroCamera.hpp"

#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"

#include <cmath>

namespace backend {

KavroCamera::KavroCamera(double x, double y, int width, int height, double zoom)
    : FlxCamera(x, y, width, height, zoom) {}

void KavroCamera::updateFollowDelta(double elapsed) {
    updateScrollTarget();
    // With followLerp 2.4 and 0.25 s, m is 1 − e^(−0.6), about 0.45, so a distance of 100 shrinks
    // to about 55. Zero elapsed time gives m = 0 and no movement.
    const double m = 1 - std::exp(-elapsed * followLerp);
    scroll->x += (_scrollTarget->x - scroll->x) * m;
    scroll->y += (_scrollTarget->y - scroll->y) * m;
}

double KavroCamera::set_followLerp(double value) {
    return followLerp = value;
}

HX_REGISTER {
    hx::bind<KavroCamera>("backend.KavroCamera")
        .extends<flixel::FlxCamera>()
        .prop("followLerp", &KavroCamera::followLerp, nullptr, &KavroCamera::set_followLerp)
        .method("updateFollowDelta", &KavroCamera::updateFollowDelta, hx::arg("elapsed") = 0.0)
        .method("set_followLerp", &KavroCamera::set_followLerp, hx::arg("value"))
        .constructor<double, double, int, int, double>(hx::arg("x") = 0, hx::arg("y") = 0, hx::arg("width") = 0,
                                                       hx::arg("height") = 0, hx::arg("zoom") = 0);
}

} // namespace backend
