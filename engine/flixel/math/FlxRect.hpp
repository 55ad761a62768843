#pragma once
// An axis-aligned rectangle, mutable in place and shared by reference (clip rects).
#include "flixel/math/FlxPoint.hpp"

namespace flixel {

class FlxRect : public hx::Object {
    HX_CLASS(FlxRect, hx::Object)
    explicit FlxRect(double x = 0, double y = 0, double width = 0, double height = 0)
        : x(x), y(y), width(width), height(height) {}

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    static hx::Ref<FlxRect> get(double x = 0, double y = 0, double width = 0, double height = 0);
    static hx::Ref<FlxRect> weak(double x = 0, double y = 0, double width = 0, double height = 0);
    void put() {}

    FlxRect* set(double x = 0, double y = 0, double width = 0, double height = 0);
    FlxRect* setPosition(double x = 0, double y = 0);
    FlxRect* setSize(double width, double height);
    // From two corners, in either order.
    FlxRect* fromTwoPoints(hx::Ref<FlxPoint> a, hx::Ref<FlxPoint> b);
    FlxRect* copyFrom(hx::Ref<FlxRect> rect);
    hx::Ref<FlxRect> copyTo(hx::Ref<FlxRect> rect = nullptr) const;
    FlxRect* floor();
    FlxRect* ceil();
    FlxRect* round();

    double get_left() const { return x; }
    double set_left(double value); // keeps the right edge
    double get_right() const { return x + width; }
    double set_right(double value);
    double get_top() const { return y; }
    double set_top(double value); // keeps the bottom edge
    double get_bottom() const { return y + height; }
    double set_bottom(double value);
    bool get_isEmpty() const { return width == 0 || height == 0; }

    // Strict: rectangles that only touch do not overlap.
    bool overlaps(hx::Ref<FlxRect> rect) const;
    // Edges included.
    bool containsPoint(hx::Ref<FlxPoint> point) const;
    bool contains(hx::Ref<FlxRect> rect) const;
    bool equals(hx::Ref<FlxRect> rect) const;
    // The common part (empty, at 0,0, when none), into `result` when given.
    hx::Ref<FlxRect> intersection(hx::Ref<FlxRect> rect, hx::Ref<FlxRect> result = nullptr) const;
    // The smallest rectangle holding both; changes this one.
    FlxRect* unionRect(hx::Ref<FlxRect> rect);
    hx::Ref<FlxPoint> getMidpoint(hx::Ref<FlxPoint> point = nullptr) const;

    hx::String toString() const override;
};

} // namespace flixel
