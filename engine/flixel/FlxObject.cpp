/*
 * Keeps a box in the world, moves it and tests it against other boxes and points. Each update
 * turns acceleration into velocity and velocity into position and angle, and the results go
 * through the virtual set_ methods, so a subclass sees motion, setPosition and screenCenter alike.
 * Sizes are read through the virtual getters for the same reason. Screen-space answers take their
 * scroll from one shared helper that reads the default camera. The closing block publishes the
 * class by name.
 */
#include "flixel/FlxObject.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "hx/Bind.hpp"

namespace flixel {

namespace {

// The default camera's scroll; none while no camera exists (engine start, unit tests).
void defaultScroll(double& sx, double& sy) {
    // Zeroed first because callers pass uninitialised doubles; without a camera, screen space then
    // equals world space.
    sx = sy = 0;
    if (FlxG::camera && FlxG::camera->scroll) {
        sx = FlxG::camera->scroll->x;
        sy = FlxG::camera->scroll->y;
    }
}

} // namespace

// Fields are filled directly, so the set_ methods do not run for the starting values.
FlxObject::FlxObject(double x, double y, double width, double height)
    : x(x), y(y), width(width), height(height), scrollFactor(hx::make<FlxPoint>(1, 1)) {}

FlxObject::~FlxObject() = default;

double FlxObject::set_x(double value) {
    return x = value;
}
double FlxObject::set_y(double value) {
    return y = value;
}
double FlxObject::get_width() {
    return width;
}
double FlxObject::set_width(double value) {
    return width = value;
}
double FlxObject::get_height() {
    return height;
}
double FlxObject::set_height(double value) {
    return height = value;
}
double FlxObject::set_angle(double value) {
    return angle = value;
}

void FlxObject::update(double elapsed) {
    if (moves) updateMotion(elapsed);
}

// For example, from rest with an acceleration of 100 and a step of 0.1, v goes to 5, the move is
// 0.5 and v ends at 10.
void FlxObject::updateMotion(double elapsed) {
    // Half the velocity change before the move and half after: exact for constant acceleration.
    double delta = 0.5 * angularAcceleration * elapsed;
    angularVelocity += delta;
    // Tested after the first half step, so an object at rest with angular acceleration already
    // turns in this step.
    if (angularVelocity != 0) set_angle(angle + angularVelocity * elapsed);
    angularVelocity += delta;

    // Motion points nothing has made are still at rest.
    const FlxPoint* accel = acceleration.peek();
    if (!velocity.peek() && !accel) return;
    // Dereferencing makes the velocity point if only acceleration has been used so far.
    FlxPoint& v = *velocity;
    const double ax = accel ? accel->x : 0, ay = accel ? accel->y : 0;
    delta = 0.5 * ax * elapsed;
    v.x += delta;
    const double dx = v.x * elapsed;
    v.x += delta;
    delta = 0.5 * ay * elapsed;
    v.y += delta;
    const double dy = v.y * elapsed;
    v.y += delta;
    // Both moves are worked out before either setter runs, so an override of set_x that changes
    // velocity cannot alter this step's dy.
    if (dx != 0) set_x(x + dx);
    if (dy != 0) set_y(y + dy);
}

void FlxObject::setPosition(double px, double py) {
    set_x(px);
    set_y(py);
}

void FlxObject::setSize(double w, double h) {
    set_width(w);
    set_height(h);
}

hx::Ref<FlxPoint> FlxObject::getMidpoint(hx::Ref<FlxPoint> point) {
    if (!point) point = FlxPoint::get();
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

// With a scroll of 100 and a factor of 0.5, an object at x 80 lands at 30.
hx::Ref<FlxPoint> FlxObject::getScreenPosition(hx::Ref<FlxPoint> point, hx::Ref<FlxCamera>) {
    if (!point) point = FlxPoint::get();
    double sx, sy;
    defaultScroll(sx, sy);
    point->set(x - sx * scrollFactor->x, y - sy * scrollFactor->y);
    return point;
}

FlxObject* FlxObject::screenCenter(int axes) {
    // The getters return double, so halves are kept: a width of 201 in a game 1280 wide gives
    // 539.5.
    if (FlxAxes::hasX(axes)) set_x((FlxG::width - get_width()) / 2);
    if (FlxAxes::hasY(axes)) set_y((FlxG::height - get_height()) / 2);
    return this;
}

bool FlxObject::overlaps(hx::Ref<FlxBasic> objectOrGroup, bool inScreenSpace, hx::Ref<FlxCamera> camera) {
    if (!objectOrGroup) return false;
    // Nested groups are searched by recursion. Null and non-existing members are skipped, and so
    // is this object, which would otherwise hit itself inside its own group.
    if (FlxGroup* group = objectOrGroup->resolveGroup()) {
        for (FlxBasic* m : group->members)
            if (m && m->exists && m != this && overlaps(m, inScreenSpace, camera)) return true;
        return false;
    }
    auto* other = dynamic_cast<FlxObject*>(objectOrGroup.get());
    if (!other) return false;
    double ax = x, ay = y, bx = other->x, by = other->y;
    if (inScreenSpace) {
        double sx, sy;
        defaultScroll(sx, sy);
        // Each box shifts by its own factor, so boxes that overlap in the world may be apart on
        // screen: at a scroll of 100, factors 1 and 0 part them by 100.
        ax -= sx * scrollFactor->x;
        ay -= sy * scrollFactor->y;
        bx -= sx * other->scrollFactor->x;
        by -= sy * other->scrollFactor->y;
    }
    // Strict comparisons: boxes that only share an edge do not overlap, such as 0 to 10 beside 10
    // to 20.
    return bx + other->get_width() > ax && bx < ax + get_width() && by + other->get_height() > ay &&
           by < ay + get_height();
}

bool FlxObject::overlapsPoint(hx::Ref<FlxPoint> point, bool inScreenSpace, hx::Ref<FlxCamera>) {
    if (!point) return false;
    double px = point->x, py = point->y, ox = x, oy = y;
    if (inScreenSpace) {
        // The point moves with the full scroll, the object with its scroll factor.
        double sx, sy;
        defaultScroll(sx, sy);
        px -= sx;
        py -= sy;
        ox -= sx * scrollFactor->x;
        oy -= sy * scrollFactor->y;
    }
    // Left and top edges count, right and bottom do not, so a point on the border of two adjoining
    // boxes belongs to one of them.
    return px >= ox && px < ox + get_width() && py >= oy && py < oy + get_height();
}

// A member pointer carries no default arguments, so those in the header are repeated here and the
// two must be kept in step.
HX_REGISTER {
    hx::bind<FlxObject>("flixel.FlxObject")
        .extends<FlxBasic>()
        .prop("x", &FlxObject::x, nullptr, &FlxObject::set_x)
        .prop("y", &FlxObject::y, nullptr, &FlxObject::set_y)
        .prop("width", &FlxObject::width, &FlxObject::get_width, &FlxObject::set_width)
        .prop("height", &FlxObject::height, &FlxObject::get_height, &FlxObject::set_height)
        .prop("angle", &FlxObject::angle, nullptr, &FlxObject::set_angle)
        .var("scrollFactor", &FlxObject::scrollFactor)
        .var("velocity", &FlxObject::velocity)
        .var("acceleration", &FlxObject::acceleration)
        .var("angularVelocity", &FlxObject::angularVelocity)
        .var("angularAcceleration", &FlxObject::angularAcceleration)
        .var("moves", &FlxObject::moves)
        .method("set_x", &FlxObject::set_x, hx::arg("value"))
        .method("set_y", &FlxObject::set_y, hx::arg("value"))
        .method("get_width", &FlxObject::get_width)
        .method("set_width", &FlxObject::set_width, hx::arg("value"))
        .method("get_height", &FlxObject::get_height)
        .method("set_height", &FlxObject::set_height, hx::arg("value"))
        .method("set_angle", &FlxObject::set_angle, hx::arg("value"))
        .method("setPosition", &FlxObject::setPosition, hx::arg("x") = 0, hx::arg("y") = 0)
        .method("setSize", &FlxObject::setSize, hx::arg("width"), hx::arg("height"))
        .method("getMidpoint", &FlxObject::getMidpoint, hx::arg("point") = nullptr)
        .method("getScreenPosition", &FlxObject::getScreenPosition, hx::arg("point") = nullptr,
                hx::arg("camera") = nullptr)
        .method("screenCenter", &FlxObject::screenCenter, hx::arg("axes") = FlxAxes::XY)
        .method("overlaps", &FlxObject::overlaps, hx::arg("objectOrGroup"), hx::arg("inScreenSpace") = false,
                hx::arg("camera") = nullptr)
        .method("overlapsPoint", &FlxObject::overlapsPoint, hx::arg("point"), hx::arg("inScreenSpace") = false,
                hx::arg("camera") = nullptr)
        .constructor<double, double, double, double>(hx::arg("x") = 0, hx::arg("y") = 0, hx::arg("width") = 0,
                                                     hx::arg("height") = 0);
}

} // namespace flixel
