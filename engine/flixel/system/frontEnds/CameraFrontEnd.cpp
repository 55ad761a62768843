/*
 * Keeps three things in step: the camera list, the default draw targets, which are a subset in the
 * same order, and the flash sprites under the attached display parent. add(), remove() and reset()
 * change the list and pass through setDefaultDrawTarget() to rebuild the defaults. The per-frame
 * calls walk the list through forEachCamera(), which skips empty slots.
 */
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"

#include "flixel/FlxG.hpp"
#include "hx/ArrayOf.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/DisplayObjectContainer.hpp"

namespace flixel {

hx::Ref<CameraFrontEnd> FlxG::cameras = hx::make<CameraFrontEnd>();
// Null until reset() installs a camera or other code sets one; get_bgColor() answers black until
// then.
hx::Ref<FlxCamera> FlxG::camera;

namespace {

// The lists take only cameras; a script may leave null slots, which are passed over.
FlxCamera* cameraAt(const hx::Array& list, size_t i) { return hx::ArrayOf<FlxCamera>::itemAt(list.items[i]); }

// Goes by index and reads the size again on each pass, so a callback that changes the list leaves
// no stale iterator behind.
template <class F> void forEachCamera(const hx::Array& list, F&& f) {
    for (size_t i = 0; i < list.items.size(); ++i)
        if (FlxCamera* c = cameraAt(list, i)) f(*c);
}

} // namespace

CameraFrontEnd::CameraFrontEnd() : list(FlxBasic::newCameraList()), defaults(FlxBasic::newCameraList()) {}

// A camera already listed returns early, so `defaultDrawTarget` has no effect on it. The flash
// sprite is added only while a parent is attached; attach() adds the sprites of cameras listed
// before that.
hx::Ref<FlxCamera> CameraFrontEnd::add(hx::Ref<FlxCamera> camera, bool defaultDrawTarget) {
    if (!camera || list->contains(hx::Dynamic(camera))) return camera;
    list->push(hx::Dynamic(camera));
    if (parent_) parent_->addChild(camera->flashSprite);
    if (defaultDrawTarget) setDefaultDrawTarget(camera, true);
    return camera;
}

// Does nothing for a camera that is not in the list, not even destroy it. The camera leaves the
// list, the display and the defaults before it is destroyed.
void CameraFrontEnd::remove(hx::Ref<FlxCamera> camera, bool destroy) {
    if (!camera || !list->remove(hx::Dynamic(camera))) return;
    if (parent_) parent_->removeChild(camera->flashSprite);
    setDefaultDrawTarget(camera, false);
    // FlxG.camera moves to the first listed camera. When none is left it stays as it was, and
    // reset() sets it afterwards.
    if (FlxG::camera == camera && list->get_length() > 0) {
        if (FlxCamera* first = cameraAt(*list, 0)) FlxG::camera = hx::Ref<FlxCamera>(first);
    }
    if (destroy) camera->destroy();
}

void CameraFrontEnd::reset(hx::Ref<FlxCamera> newCamera) {
    // Made before the old cameras go, so it takes their background colour.
    if (!newCamera) newCamera = hx::make<FlxCamera>();
    // Runs from the back so that taking out slot i does not shift the slots still to be visited.
    // Empty slots are erased here because remove() takes only cameras. A `newCamera` that is
    // already listed is kept.
    for (size_t i = list->items.size(); i-- > 0;) {
        FlxCamera* old = cameraAt(*list, i);
        if (!old) list->items.erase(list->items.begin() + static_cast<std::ptrdiff_t>(i));
        else if (old != newCamera.get()) remove(hx::Ref<FlxCamera>(old));
    }
    FlxG::camera = add(newCamera, true);
    // Needed when `newCamera` was already in the list: add() then returns before making it a
    // default target.
    setDefaultDrawTarget(newCamera, true);
}

void CameraFrontEnd::setDefaultDrawTarget(hx::Ref<FlxCamera> camera, bool value) {
    // Rebuilt from the list so the defaults keep its draw order.
    std::vector<hx::Dynamic> next;
    // The changed camera follows `value`, the others keep their state. With list A, B, C and
    // defaults A, C, turning B on gives A, B, C. A camera that is not in the list cannot become a
    // default, and one that has left it drops out here.
    forEachCamera(*list, [&](FlxCamera& c) {
        if (&c == camera.get() ? value : defaults->contains(hx::Dynamic(&c))) next.emplace_back(&c);
    });
    // Only the contents are replaced, so scripts that hold the defaults array see the change.
    defaults->items = std::move(next);
    FlxBasic::defaultCameras = defaults;
}

FlxColor CameraFrontEnd::get_bgColor() const { return FlxG::camera ? FlxG::camera->bgColor : FlxColor::BLACK; }

FlxColor CameraFrontEnd::set_bgColor(FlxColor value) {
    forEachCamera(*list, [&](FlxCamera& c) { c.set_bgColor(value); });
    return value;
}

// Sprites leave the old parent, if it still exists, before they join the new one in list order. A
// null parent only detaches them.
void CameraFrontEnd::attach(openfl::DisplayObjectContainer* parent) {
    if (parent_)
        forEachCamera(*list, [&](FlxCamera& c) { parent_->removeChild(c.flashSprite); });
    parent_ = parent;
    if (parent_)
        forEachCamera(*list, [&](FlxCamera& c) { parent_->addChild(c.flashSprite); });
}

void CameraFrontEnd::update(double elapsed) {
    forEachCamera(*list, [&](FlxCamera& c) {
        if (c.exists && c.active) c.update(elapsed);
    });
}

void CameraFrontEnd::lock() {
    FlxCamera::beginDrawFrame();
}

void CameraFrontEnd::render() {
    forEachCamera(*list, [](FlxCamera& c) { c.drawFX(); });
}

void CameraFrontEnd::unlock() {}

HX_REGISTER {
    hx::bind<CameraFrontEnd>("flixel.system.frontEnds.CameraFrontEnd")
        .prop("list", [](const CameraFrontEnd& c) { return c.list; })
        .prop("defaults", [](const CameraFrontEnd& c) { return c.defaults; })
        .prop("bgColor", &CameraFrontEnd::get_bgColor, &CameraFrontEnd::set_bgColor)
        .method("add", &CameraFrontEnd::add, hx::arg("camera"), hx::arg("defaultDrawTarget") = true)
        .method("remove", &CameraFrontEnd::remove, hx::arg("camera"), hx::arg("destroy") = true)
        .method("reset", &CameraFrontEnd::reset, hx::arg("newCamera") = nullptr)
        .method("setDefaultDrawTarget", &CameraFrontEnd::setDefaultDrawTarget, hx::arg("camera"),
                hx::arg("value"));
    hx::bind<FlxG>().staticVar("cameras", &FlxG::cameras).staticVar("camera", &FlxG::camera);
}

} // namespace flixel
