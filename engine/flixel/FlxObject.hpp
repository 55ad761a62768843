#pragma once
// An FlxBasic with a place in the world: position, hit box, angle, scroll factor and motion.
// x, y, width, height and angle are properties: writes by name run the set_ accessors, which
// subclasses (sprite groups) override to carry the change to their members.
#include "flixel/FlxBasic.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/util/FlxAxes.hpp"
#include "flixel/util/LazyRef.hpp"

namespace flixel {

class FlxObject : public FlxBasic {
    HX_CLASS(FlxObject, FlxBasic)
    explicit FlxObject(double x = 0, double y = 0, double width = 0, double height = 0);
    ~FlxObject() override;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    double angle = 0; // degrees

    virtual double set_x(double value);
    virtual double set_y(double value);
    virtual double get_width();
    virtual double set_width(double value);
    virtual double get_height();
    virtual double set_height(double value);
    virtual double set_angle(double value);

    // Shared by reference: tweens and other objects hold these points. Most objects never
    // move, so the motion points are made on first use; until then they count as (0, 0).
    hx::Ref<FlxPoint> scrollFactor;                      // (1, 1)
    LazyRef<FlxPoint, &hx::make<FlxPoint>> velocity;     // px/s
    LazyRef<FlxPoint, &hx::make<FlxPoint>> acceleration; // px/s²
    double angularVelocity = 0;                          // degrees/s
    double angularAcceleration = 0;
    // While true, update integrates velocity and acceleration.
    bool moves = true;

    void update(double elapsed) override;

    void setPosition(double x = 0, double y = 0);
    void setSize(double width, double height);
    // The centre of the hit box, into `point` when given.
    hx::Ref<FlxPoint> getMidpoint(hx::Ref<FlxPoint> point = nullptr);
    // The world position less the default camera's scroll scaled by the scroll factor. The
    // camera argument is accepted and ignored.
    hx::Ref<FlxPoint> getScreenPosition(hx::Ref<FlxPoint> point = nullptr, hx::Ref<FlxCamera> camera = nullptr);
    // Centres the hit box in the game area on the axes given, whatever camera shows the object.
    FlxObject* screenCenter(int axes = FlxAxes::XY);

    // Hit boxes in world space (or, with inScreenSpace, on the camera, the default one when
    // null). A group answers true when any member overlaps.
    virtual bool overlaps(hx::Ref<FlxBasic> objectOrGroup, bool inScreenSpace = false,
                          hx::Ref<FlxCamera> camera = nullptr);
    virtual bool overlapsPoint(hx::Ref<FlxPoint> point, bool inScreenSpace = false,
                               hx::Ref<FlxCamera> camera = nullptr);

protected:
    // One step of velocity/acceleration integration (half before, half after the move).
    void updateMotion(double elapsed);
};

} // namespace flixel
