/*
 * A mutable pair of coordinates that starts at the origin and takes values unchecked.
 */
#pragma once
#include "hx/Class.hpp"
#include "hx/Object.hpp"

namespace openfl {

class Point : public hx::Object {
    HX_CLASS(Point, hx::Object)
    Point(double x = 0, double y = 0) : x(x), y(y) {}
    double x, y;
    void setTo(double nx, double ny) {
        x = nx;
        y = ny;
    }
};

} // namespace openfl
