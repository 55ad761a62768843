/*
 * Stores the new coordinates before running the callback, so the callback reads the finished
 * point; set changes both axes ahead of its single notification.
 */
#include "flixel/math/FlxCallbackPoint.hpp"

#include "hx/Bind.hpp"

namespace flixel {

double FlxCallbackPoint::set_x(double value) {
    x = value;
    notify();
    return value;
}

double FlxCallbackPoint::set_y(double value) {
    y = value;
    notify();
    return value;
}

FlxPoint* FlxCallbackPoint::set(double nx, double ny) {
    x = nx;
    y = ny;
    notify();
    return this;
}

HX_REGISTER {
    hx::bind<FlxCallbackPoint>("flixel.math.FlxCallbackPoint").extends<FlxPoint>();
}

} // namespace flixel
