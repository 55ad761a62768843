/*
 * Does 2D vector arithmetic in place. The operations that change a point work out both coordinates
 * from the old values, then hand them to the virtual set in one call, so a subclass that overrides
 * set sees one write per operation. They return the point itself for chaining, except the length
 * and angle setters, which return the value they were given. Angles are derived from x and y on
 * demand and never stored.
 */
#include "flixel/math/FlxPoint.hpp"

#include "hx/Bind.hpp"
#include "hx/Dynamic.hpp"

#include <cmath>
#include <numbers>

namespace flixel {

namespace {
// Multiply by this to turn degrees into radians, divide by it to go back.
constexpr double toRadians = std::numbers::pi / 180.0;
} // namespace

// Both factories allocate a fresh counted point, so weak differs from get in name only.
hx::Ref<FlxPoint> FlxPoint::get(double x, double y) { return hx::make<FlxPoint>(x, y); }
hx::Ref<FlxPoint> FlxPoint::weak(double x, double y) { return hx::make<FlxPoint>(x, y); }

double FlxPoint::set_x(double value) { return x = value; }
double FlxPoint::set_y(double value) { return y = value; }

FlxPoint* FlxPoint::set(double nx, double ny) {
    x = nx;
    y = ny;
    return this;
}

// Both arguments are computed before set writes anything. That also makes it right to pass a point
// to itself: (3, 4) added to itself gives (6, 8).
FlxPoint* FlxPoint::add(double dx, double dy) { return set(x + dx, y + dy); }
FlxPoint* FlxPoint::subtract(double dx, double dy) { return set(x - dx, y - dy); }
FlxPoint* FlxPoint::scale(double sx, double sy) { return set(x * sx, y * sy); }
FlxPoint* FlxPoint::addPoint(hx::Ref<FlxPoint> p) { return add(p->x, p->y); }
FlxPoint* FlxPoint::subtractPoint(hx::Ref<FlxPoint> p) { return subtract(p->x, p->y); }
FlxPoint* FlxPoint::scalePoint(hx::Ref<FlxPoint> p) { return scale(p->x, p->y); }
FlxPoint* FlxPoint::copyFrom(hx::Ref<FlxPoint> p) { return set(p->x, p->y); }

hx::Ref<FlxPoint> FlxPoint::copyTo(hx::Ref<FlxPoint> point) const {
    // The new point is a plain FlxPoint even when this one is a subclass. An existing target is
    // written through its own set, so a callback point given here reports the copy.
    if (!point) return hx::make<FlxPoint>(x, y);
    point->set(x, y);
    return point;
}

FlxPoint* FlxPoint::negate() { return set(-x, -y); }
FlxPoint* FlxPoint::floor() { return set(std::floor(x), std::floor(y)); }
FlxPoint* FlxPoint::ceil() { return set(std::ceil(x), std::ceil(y)); }
// Halves go up on both sides of zero: 2.5 becomes 3 and -2.5 becomes -2, where std::round would
// give -3.
FlxPoint* FlxPoint::round() { return set(std::floor(x + 0.5), std::floor(y + 0.5)); }

FlxPoint* FlxPoint::pivotDegrees(hx::Ref<FlxPoint> pivot, double degrees) {
    double px = pivot ? pivot->x : 0, py = pivot ? pivot->y : 0;
    double s = std::sin(degrees * toRadians), c = std::cos(degrees * toRadians);
    // The offset from the pivot is rotated and the pivot added back. Turning (1, 0) by 90 degrees
    // about the origin gives (0, 1) up to rounding, which is clockwise where y points down.
    double dx = x - px, dy = y - py;
    return set(px + dx * c - dy * s, py + dx * s + dy * c);
}

double FlxPoint::distanceTo(hx::Ref<FlxPoint> p) const { return dist(p->x, p->y); }
double FlxPoint::dist(double px, double py) const { return std::hypot(px - x, py - y); }
double FlxPoint::dot(hx::Ref<FlxPoint> p) const { return x * p->x + y * p->y; }
// Null is simply unequal. The comparison is exact, without the tolerance FlxMath::equal allows.
bool FlxPoint::equals(hx::Ref<FlxPoint> p) const { return p && p->x == x && p->y == y; }
// The result lies in -180..180: from (0, 0) to (0, 5) is 90, to (0, -5) is -90.
double FlxPoint::degreesTo(hx::Ref<FlxPoint> p) const { return std::atan2(p->y - y, p->x - x) / toRadians; }

double FlxPoint::get_length() const { return std::hypot(x, y); }
double FlxPoint::set_length(double length) {
    // The direction must be read before set overwrites it. (0, 0) has angle 0, so giving it length
    // 5 makes (5, 0); a negative length points the vector the opposite way.
    double r = get_radians();
    set(std::cos(r) * length, std::sin(r) * length);
    return length;
}
double FlxPoint::get_radians() const { return std::atan2(y, x); }
double FlxPoint::set_radians(double radians) {
    // The length is taken before the write, since set replaces both coordinates. A zero vector has
    // no length to turn and stays at zero.
    double l = get_length();
    set(std::cos(radians) * l, std::sin(radians) * l);
    return radians;
}
double FlxPoint::get_degrees() const { return get_radians() / toRadians; }
double FlxPoint::set_degrees(double degrees) {
    set_radians(degrees * toRadians);
    // Returns the angle as given, though reading it back yields the equivalent within -180..180:
    // after setting 450, get_degrees gives about 90.
    return degrees;
}

hx::String FlxPoint::toString() const {
    std::string s = "(x: ";
    s += hx::formatNumber(x);
    s += " | y: ";
    s += hx::formatNumber(y);
    s += ")";
    return hx::String(std::move(s));
}

// x and y are bound with their virtual setters, so a script's assignment reaches a subclass
// override and, on a FlxCallbackPoint, runs the callback.
HX_REGISTER {
    hx::bind<FlxPoint>("flixel.math.FlxPoint")
        .prop("x", &FlxPoint::x, nullptr, &FlxPoint::set_x)
        .prop("y", &FlxPoint::y, nullptr, &FlxPoint::set_y)
        .staticMethod("get", &FlxPoint::get, hx::arg("x") = 0.0, hx::arg("y") = 0.0)
        .staticMethod("weak", &FlxPoint::weak, hx::arg("x") = 0.0, hx::arg("y") = 0.0)
        .method("put", &FlxPoint::put)
        .method("putWeak", &FlxPoint::putWeak)
        .method("set", &FlxPoint::set, hx::arg("x") = 0.0, hx::arg("y") = 0.0)
        .method("add", &FlxPoint::add, hx::arg("x") = 0.0, hx::arg("y") = 0.0)
        .method("subtract", &FlxPoint::subtract, hx::arg("x") = 0.0, hx::arg("y") = 0.0)
        .method("scale", [](FlxPoint& p, double sx, const hx::Dynamic& sy) {
            // An omitted y repeats x, so scale(2) turns (3, 4) into (6, 8). It arrives as a
            // Dynamic because a default argument cannot refer to another argument.
            return p.scale(sx, sy.isNull() ? sx : sy.asFloat());
        }, hx::arg("x"), hx::arg("y") = nullptr)
        .method("addPoint", &FlxPoint::addPoint, hx::arg("point"))
        .method("subtractPoint", &FlxPoint::subtractPoint, hx::arg("point"))
        .method("scalePoint", &FlxPoint::scalePoint, hx::arg("point"))
        .method("copyFrom", &FlxPoint::copyFrom, hx::arg("point"))
        .method("copyTo", &FlxPoint::copyTo, hx::arg("point") = nullptr)
        .method("clone", &FlxPoint::clone, hx::arg("point") = nullptr)
        .method("negate", &FlxPoint::negate)
        .method("floor", &FlxPoint::floor)
        .method("ceil", &FlxPoint::ceil)
        .method("round", &FlxPoint::round)
        .method("pivotDegrees", &FlxPoint::pivotDegrees, hx::arg("pivot"), hx::arg("degrees"))
        .method("distanceTo", &FlxPoint::distanceTo, hx::arg("point"))
        .method("dist", &FlxPoint::dist, hx::arg("x"), hx::arg("y"))
        .method("dot", &FlxPoint::dot, hx::arg("point"))
        .method("equals", &FlxPoint::equals, hx::arg("point"))
        .method("isZero", &FlxPoint::isZero)
        .method("degreesTo", &FlxPoint::degreesTo, hx::arg("point"))
        .prop("length", &FlxPoint::get_length, &FlxPoint::set_length)
        .prop("degrees", &FlxPoint::get_degrees, &FlxPoint::set_degrees)
        .prop("radians", &FlxPoint::get_radians, &FlxPoint::set_radians)
        .method("toString", &FlxPoint::toString)
        .constructor<double, double>(hx::arg("x") = 0.0, hx::arg("y") = 0.0);
}

} // namespace flixel
