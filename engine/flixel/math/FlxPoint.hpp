#pragma once
// A 2D point or vector, shared by reference: a sprite's scale, offset, origin, velocity… are
// FlxPoints that tweens and scripts write in place. x and y are properties so that a subclass
// (FlxCallbackPoint) can react to writes by name.
#include "hx/Class.hpp"
#include "hx/String.hpp"

namespace flixel {

class FlxPoint : public hx::Object {
    HX_CLASS(FlxPoint, hx::Object)
    explicit FlxPoint(double x = 0, double y = 0) : x(x), y(y) {}

    double x = 0;
    double y = 0;

    // A point to use and hand back with put(). Points are reference counted, so the pool is
    // only a name: get makes a point, put lets it go.
    static hx::Ref<FlxPoint> get(double x = 0, double y = 0);
    static hx::Ref<FlxPoint> weak(double x = 0, double y = 0);
    void put() {}
    void putWeak() {}

    virtual double set_x(double value);
    virtual double set_y(double value);
    virtual FlxPoint* set(double x = 0, double y = 0);

    FlxPoint* add(double x = 0, double y = 0);
    FlxPoint* subtract(double x = 0, double y = 0);
    FlxPoint* scale(double x, double y);
    FlxPoint* addPoint(hx::Ref<FlxPoint> point);
    FlxPoint* subtractPoint(hx::Ref<FlxPoint> point);
    FlxPoint* scalePoint(hx::Ref<FlxPoint> point);
    FlxPoint* copyFrom(hx::Ref<FlxPoint> point);
    // Copies into `point` (a new one when null) and returns it.
    hx::Ref<FlxPoint> copyTo(hx::Ref<FlxPoint> point = nullptr) const;
    hx::Ref<FlxPoint> clone(hx::Ref<FlxPoint> point = nullptr) const { return copyTo(point); }
    FlxPoint* negate();
    FlxPoint* floor();
    FlxPoint* ceil();
    FlxPoint* round();
    // Turns the point about `pivot` (the origin when null) by `degrees`.
    FlxPoint* pivotDegrees(hx::Ref<FlxPoint> pivot, double degrees);

    double distanceTo(hx::Ref<FlxPoint> point) const;
    double dist(double x, double y) const;
    double dot(hx::Ref<FlxPoint> point) const;
    bool equals(hx::Ref<FlxPoint> point) const;
    bool isZero() const { return x == 0 && y == 0; }
    // The angle from this point to `point`, in degrees.
    double degreesTo(hx::Ref<FlxPoint> point) const;

    double get_length() const;
    double set_length(double length);
    double get_degrees() const;
    double set_degrees(double degrees);
    double get_radians() const;
    double set_radians(double radians);

    hx::String toString() const override;
};

} // namespace flixel
