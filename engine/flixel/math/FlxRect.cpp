/*
 * Holds the rectangle arithmetic on a stored corner and size; the right and bottom edges are
 * derived, so moving an edge means changing the size. The mutators write the fields in place, many
 * of them through set, which returns the same object for chaining. copyTo, intersection and
 * getMidpoint leave this rectangle as it is and write into an object the caller passes, or into a
 * new one when given null. The registration at the end binds these methods by name.
 */
#include "flixel/math/FlxRect.hpp"

#include "hx/Bind.hpp"
#include "hx/Dynamic.hpp"

#include <algorithm>
#include <cmath>

namespace flixel {

// get and weak both allocate a new rectangle, and put is empty, so nothing is pooled and a
// rectangle stays usable after put.
hx::Ref<FlxRect> FlxRect::get(double x, double y, double w, double h) { return hx::make<FlxRect>(x, y, w, h); }
hx::Ref<FlxRect> FlxRect::weak(double x, double y, double w, double h) { return hx::make<FlxRect>(x, y, w, h); }

// Sizes are stored as given, so a negative width or height is kept and puts the derived right or
// bottom edge before x or y. The returned pointer is this object itself and adds no owner.
FlxRect* FlxRect::set(double nx, double ny, double w, double h) {
    x = nx;
    y = ny;
    width = w;
    height = h;
    return this;
}

FlxRect* FlxRect::setPosition(double nx, double ny) { return set(nx, ny, width, height); }
FlxRect* FlxRect::setSize(double w, double h) { return set(x, y, w, h); }

FlxRect* FlxRect::fromTwoPoints(hx::Ref<FlxPoint> a, hx::Ref<FlxPoint> b) {
    // The smaller coordinate of each axis becomes the corner: (5, 2) and (1, 8) give x 1, y 2,
    // width 4, height 6.
    double l = std::min(a->x, b->x), t = std::min(a->y, b->y);
    return set(l, t, std::abs(a->x - b->x), std::abs(a->y - b->y));
}

FlxRect* FlxRect::copyFrom(hx::Ref<FlxRect> r) { return set(r->x, r->y, r->width, r->height); }

hx::Ref<FlxRect> FlxRect::copyTo(hx::Ref<FlxRect> rect) const {
    if (!rect) return hx::make<FlxRect>(x, y, width, height);
    rect->set(x, y, width, height);
    return rect;
}

// The four fields are rounded separately, not the edges: x 1.5 with width 1.5 ends at 3, but
// floors to x 1, width 1 and ends at 2.
FlxRect* FlxRect::floor() { return set(std::floor(x), std::floor(y), std::floor(width), std::floor(height)); }
FlxRect* FlxRect::ceil() { return set(std::ceil(x), std::ceil(y), std::ceil(width), std::ceil(height)); }
FlxRect* FlxRect::round() {
    // Halves go up, also below zero: -2.5 becomes -2, where std::round would give -3.
    auto r = [](double v) { return std::floor(v + 0.5); };
    return set(r(x), r(y), r(width), r(height));
}

double FlxRect::set_left(double value) {
    // The width must change before x, because it needs the old x. With x 10 and width 20, a left
    // of 15 gives width 15, and the right edge stays at 30; a left of 35 gives width -5.
    width -= value - x;
    x = value;
    return value;
}
double FlxRect::set_right(double value) {
    width = value - x;
    return value;
}
double FlxRect::set_top(double value) {
    height -= value - y;
    y = value;
    return value;
}
double FlxRect::set_bottom(double value) {
    height = value - y;
    return value;
}

// The ranges must cross on both axes. Spans 0..10 and 10..20 fail because 10 < 10 is false, while
// a zero-width rectangle strictly inside the other still passes.
bool FlxRect::overlaps(hx::Ref<FlxRect> r) const {
    return r->get_right() > x && r->x < get_right() && r->get_bottom() > y && r->y < get_bottom();
}

bool FlxRect::containsPoint(hx::Ref<FlxPoint> p) const {
    return p->x >= x && p->x <= get_right() && p->y >= y && p->y <= get_bottom();
}

// Edges may coincide, so a rectangle contains itself.
bool FlxRect::contains(hx::Ref<FlxRect> r) const {
    return r->x >= x && r->get_right() <= get_right() && r->y >= y && r->get_bottom() <= get_bottom();
}

// Exact comparison without a tolerance; null is equal to no rectangle.
bool FlxRect::equals(hx::Ref<FlxRect> r) const {
    return r && r->x == x && r->y == y && r->width == width && r->height == height;
}

hx::Ref<FlxRect> FlxRect::intersection(hx::Ref<FlxRect> rect, hx::Ref<FlxRect> result) const {
    if (!result) result = hx::make<FlxRect>();
    // All four edges are worked out before the result is written, so the result may be one of the
    // two inputs. (0, 0, 10, 10) with (5, 5, 10, 10) gives (5, 5, 5, 5).
    double l = std::max(x, rect->x), r = std::min(get_right(), rect->get_right());
    double t = std::max(y, rect->y), b = std::min(get_bottom(), rect->get_bottom());
    if (l >= r || t >= b) result->set(0, 0, 0, 0);
    else result->set(l, t, r - l, b - t);
    return result;
}

// An empty rectangle still counts by its position: joining (10, 10, 5, 5) with (0, 0, 0, 0) gives
// (0, 0, 15, 15).
FlxRect* FlxRect::unionRect(hx::Ref<FlxRect> rect) {
    double l = std::min(x, rect->x), r = std::max(get_right(), rect->get_right());
    double t = std::min(y, rect->y), b = std::max(get_bottom(), rect->get_bottom());
    return set(l, t, r - l, b - t);
}

hx::Ref<FlxPoint> FlxRect::getMidpoint(hx::Ref<FlxPoint> point) const {
    if (!point) point = hx::make<FlxPoint>();
    point->set(x + width / 2, y + height / 2);
    return point;
}

hx::String FlxRect::toString() const {
    std::string s = "(x: ";
    s += hx::formatNumber(x);
    s += " | y: ";
    s += hx::formatNumber(y);
    s += " | w: ";
    s += hx::formatNumber(width);
    s += " | h: ";
    s += hx::formatNumber(height);
    s += ")";
    return hx::String(std::move(s));
}

// Defaults are repeated here because a member function pointer does not carry them, so keep them
// in step with the header. unionRect is bound as "union", a reserved word in C++.
HX_REGISTER {
    hx::bind<FlxRect>("flixel.math.FlxRect")
        .var("x", &FlxRect::x)
        .var("y", &FlxRect::y)
        .var("width", &FlxRect::width)
        .var("height", &FlxRect::height)
        .staticMethod("get", &FlxRect::get, hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("width") = 0.0,
                      hx::arg("height") = 0.0)
        .staticMethod("weak", &FlxRect::weak, hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("width") = 0.0,
                      hx::arg("height") = 0.0)
        .method("put", &FlxRect::put)
        .method("set", &FlxRect::set, hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("width") = 0.0,
                hx::arg("height") = 0.0)
        .method("setPosition", &FlxRect::setPosition, hx::arg("x") = 0.0, hx::arg("y") = 0.0)
        .method("setSize", &FlxRect::setSize, hx::arg("width"), hx::arg("height"))
        .method("fromTwoPoints", &FlxRect::fromTwoPoints, hx::arg("point1"), hx::arg("point2"))
        .method("copyFrom", &FlxRect::copyFrom, hx::arg("rect"))
        .method("copyTo", &FlxRect::copyTo, hx::arg("rect") = nullptr)
        .method("floor", &FlxRect::floor)
        .method("ceil", &FlxRect::ceil)
        .method("round", &FlxRect::round)
        .prop("left", &FlxRect::get_left, &FlxRect::set_left)
        .prop("right", &FlxRect::get_right, &FlxRect::set_right)
        .prop("top", &FlxRect::get_top, &FlxRect::set_top)
        .prop("bottom", &FlxRect::get_bottom, &FlxRect::set_bottom)
        .prop("isEmpty", &FlxRect::get_isEmpty)
        .method("overlaps", &FlxRect::overlaps, hx::arg("rect"))
        .method("containsPoint", &FlxRect::containsPoint, hx::arg("point"))
        .method("contains", &FlxRect::contains, hx::arg("rect"))
        .method("equals", &FlxRect::equals, hx::arg("rect"))
        .method("intersection", &FlxRect::intersection, hx::arg("rect"), hx::arg("result") = nullptr)
        .method("union", &FlxRect::unionRect, hx::arg("rect"))
        .method("getMidpoint", &FlxRect::getMidpoint, hx::arg("point") = nullptr)
        .method("toString", &FlxRect::toString)
        .constructor<double, double, double, double>(hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                                                     hx::arg("width") = 0.0, hx::arg("height") = 0.0);
}

} // namespace flixel
