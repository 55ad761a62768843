/*
 * Keeps the state flags of an engine object and decides which camera list it draws on. Kill,
 * revive and destroy change the flags through the virtual setters, so a subclass that overrides a
 * setter also takes part in those calls. An object with its own list uses that one; otherwise it
 * falls back to a static default list shared by such objects, built on first need. Lists set or
 * created here are restricted to cameras, which get_camera relies on when it casts the first
 * entry.
 */
#include "flixel/FlxBasic.hpp"

#include "flixel/FlxCamera.hpp"
#include "hx/ArrayOf.hpp"
#include "hx/Bind.hpp"

namespace flixel {

// Constant-initialised: the camera front end may set it from its own static initialiser.
hx::Ref<hx::Array> FlxBasic::defaultCameras;

FlxBasic::FlxBasic() = default;
FlxBasic::~FlxBasic() = default;

void FlxBasic::update(double) {}
void FlxBasic::draw() {}

void FlxBasic::kill() {
    set_alive(false);
    set_exists(false);
}

void FlxBasic::revive() {
    set_alive(true);
    set_exists(true);
}

// Leaves alive as it is. Dropping the list releases only this object's reference, and get_cameras
// answers the default list from then on.
void FlxBasic::destroy() {
    set_exists(false);
    cameras_ = nullptr;
}

bool FlxBasic::set_visible(bool value) {
    return visible = value;
}
bool FlxBasic::set_active(bool value) {
    return active = value;
}
bool FlxBasic::set_exists(bool value) {
    return exists = value;
}
bool FlxBasic::set_alive(bool value) {
    return alive = value;
}

hx::Ref<hx::Array> FlxBasic::newCameraList() {
    auto list = hx::make<hx::Array>();
    list->restrict(&hx::holdsInstance<FlxCamera>);
    return list;
}

hx::Ref<hx::Array> FlxBasic::get_cameras() {
    if (cameras_) return cameras_;
    if (!defaultCameras) defaultCameras = newCameraList();
    return defaultCameras;
}

// Null takes the object's own list away, so it follows the defaults again.
hx::Ref<hx::Array> FlxBasic::set_cameras(hx::Ref<hx::Array> value) {
    // The list stays the script's own, now one of cameras only.
    if (value) value->restrict(&hx::holdsInstance<FlxCamera>);
    return cameras_ = std::move(value);
}

hx::Ref<FlxCamera> FlxBasic::get_camera() {
    hx::Ref<hx::Array> list = get_cameras();
    // An empty list has no front entry to read, hence null.
    if (!list || list->items.empty()) return nullptr;
    return hx::objectAs<FlxCamera>(list->items.front());
}

hx::Ref<FlxCamera> FlxBasic::set_camera(hx::Ref<FlxCamera> value) {
    // Like the framework: the first slot of the own list, shared lists included.
    if (!cameras_) cameras_ = newCameraList();
    // Only slot 0 changes: a list of A and B set to C becomes C and B, seen by whoever shares that
    // list.
    cameras_->set(0, hx::Dynamic(value));
    return value;
}

HX_REGISTER {
    hx::bind<FlxBasic>("flixel.FlxBasic")
        .var("ID", &FlxBasic::ID)
        .prop("active", &FlxBasic::active, nullptr, &FlxBasic::set_active)
        .prop("alive", &FlxBasic::alive, nullptr, &FlxBasic::set_alive)
        .prop("exists", &FlxBasic::exists, nullptr, &FlxBasic::set_exists)
        .prop("visible", &FlxBasic::visible, nullptr, &FlxBasic::set_visible)
        .prop("cameras", &FlxBasic::get_cameras, &FlxBasic::set_cameras)
        .prop("camera", &FlxBasic::get_camera, &FlxBasic::set_camera)
        .method("update", &FlxBasic::update, hx::arg("elapsed"))
        .method("draw", &FlxBasic::draw)
        .method("kill", &FlxBasic::kill)
        .method("revive", &FlxBasic::revive)
        .method("destroy", &FlxBasic::destroy)
        .method("set_visible", &FlxBasic::set_visible, hx::arg("value"))
        .method("set_active", &FlxBasic::set_active, hx::arg("value"))
        .method("set_exists", &FlxBasic::set_exists, hx::arg("value"))
        .method("set_alive", &FlxBasic::set_alive, hx::arg("value"))
        .method("get_cameras", &FlxBasic::get_cameras)
        .method("set_cameras", &FlxBasic::set_cameras, hx::arg("value"))
        .method("get_camera", &FlxBasic::get_camera)
        .method("set_camera", &FlxBasic::set_camera, hx::arg("value"))
        .constructor<>();
}

} // namespace flixel
