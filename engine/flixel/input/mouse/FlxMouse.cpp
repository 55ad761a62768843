/*
 * Tracks the pointer, three buttons and the wheel, and shows an optional cursor picture. Positions
 * pass through three steps: moveTo turns window pixels into screen coordinates by way of the
 * viewport, getScreenPosition applies a camera's place and zoom, and getWorldPosition adds that
 * camera's scroll. Events change the position and buttons at once, while wheel steps gather until
 * update, which also works out the movement since the update before. placeCursor brings the
 * desktop arrow and the picture in line with the current fields, on each update and after a change
 * of picture or visibility.
 */
#include "flixel/input/mouse/FlxMouse.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"
#include "lime/ui/Mouse.hpp"
#include "lime/app/Event.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/Bitmap.hpp"
#include "openfl/display/Viewport.hpp"
#include "sys/GameFolder.hpp"

#include <cmath>

namespace flixel {

hx::Ref<FlxMouse> FlxG::mouse = hx::make<FlxMouse>();

namespace {

// SDL's button numbers.
constexpr int LEFT_BUTTON = 1;
constexpr int MIDDLE_BUTTON = 2;
constexpr int RIGHT_BUTTON = 3;

// Where the game area sits in the window right now.
openfl::Viewport viewport() {
    const openfl::Stage* stage = openfl::Lib::get_stage();
    if (!stage) return {};
    return openfl::Viewport::fit(stage->get_stageWidth(), stage->get_stageHeight(), FlxG::width, FlxG::height);
}

// Fills the caller's point and returns that same object, or makes a new one when there is none.
hx::Ref<FlxPoint> into(hx::Ref<FlxPoint> point, double x, double y) {
    if (!point) return hx::make<FlxPoint>(x, y);
    point->set(x, y);
    return point;
}

// Groups are searched member by member, nested groups too, passing over null members and those
// that do not exist. Anything that is neither a group nor an object never overlaps.
bool overlapsAny(const FlxMouse& mouse, FlxBasic* basic, const hx::Ref<FlxCamera>& camera) {
    if (!basic) return false;
    if (auto* group = dynamic_cast<FlxGroup*>(basic)) {
        for (FlxBasic* member : group->members)
            if (member && member->exists && overlapsAny(mouse, member, camera)) return true;
        return false;
    }
    auto* object = dynamic_cast<FlxObject*>(basic);
    if (!object) return false;
    // Both in the view's terms: the pointer as the camera sees it, the hit box less the
    // camera's scroll scaled by the object's scroll factor.
    hx::Ref<FlxCamera> view = camera ? camera : object->get_camera();
    // With no camera given, each object is tested in its own camera first, so members of one group
    // may be tested against different ones.
    if (!view) view = FlxG::camera;
    hx::Ref<FlxPoint> pointer = mouse.getScreenPosition(view);
    // An object at x 500 with scroll factor 0.5, under a scroll of 200, is tested at 400. With
    // factor 0 the scroll does not shift it.
    double left = object->x, top = object->y;
    if (view && view->scroll) {
        left -= view->scroll->x * object->scrollFactor->x;
        top -= view->scroll->y * object->scrollFactor->y;
    }
    // The left and top edges count as inside, the right and bottom ones do not: a box at 10 with
    // width 20 covers 10 up to just below 30, so two boxes side by side never both claim the
    // pointer.
    return pointer->x >= left && pointer->x < left + object->get_width() && pointer->y >= top &&
           pointer->y < top + object->get_height();
}

// Takes a bitmap, a FlxGraphic or a file path, the path only if GameFolder admits it. Anything
// else gives null, which load treats as having no picture.
hx::Ref<openfl::BitmapData> bitmapOf(const hx::Dynamic& graphic) {
    if (auto* bitmap = graphic.as<openfl::BitmapData>()) return bitmap;
    if (auto* flxGraphic = graphic.as<FlxGraphic>()) return flxGraphic->get_bitmap();
    if (graphic.isString()) {
        const std::string path(graphic.asString().view());
        return sys::GameFolder::admits(path, "FlxMouse") ? openfl::BitmapData::fromFile(path) : nullptr;
    }
    return nullptr;
}

} // namespace

FlxMouse::FlxMouse() = default;
FlxMouse::~FlxMouse() = default;

// With the camera at 0, zoom 2 and a margin of 160, a screenX of 400 gives 400 / 2 + 160 = 360.
// Without any camera the plain screen position is returned.
hx::Ref<FlxPoint> FlxMouse::getScreenPosition(hx::Ref<FlxCamera> camera, hx::Ref<FlxPoint> point) const {
    if (!camera) camera = FlxG::camera;
    if (!camera) return into(std::move(point), screenX, screenY);
    return into(std::move(point), (screenX - camera->x) / camera->zoom + camera->get_viewMarginX(),
                (screenY - camera->y) / camera->zoom + camera->get_viewMarginY());
}

hx::Ref<FlxPoint> FlxMouse::getWorldPosition(hx::Ref<FlxCamera> camera, hx::Ref<FlxPoint> point) const {
    // Settled here as well, because the scroll added below has to come from the camera the
    // position was worked out for.
    if (!camera) camera = FlxG::camera;
    hx::Ref<FlxPoint> result = getScreenPosition(camera, std::move(point));
    if (camera && camera->scroll) result->add(camera->scroll->x, camera->scroll->y);
    return result;
}

bool FlxMouse::overlaps(hx::Ref<FlxBasic> objectOrGroup, hx::Ref<FlxCamera> camera) const {
    return overlapsAny(*this, objectOrGroup.get(), camera);
}

// The cursor follows at once instead of waiting for the next update.
bool FlxMouse::set_visible(bool value) {
    visible = value;
    placeCursor();
    return value;
}

bool FlxMouse::set_useSystemCursor(bool value) {
    useSystemCursor = value;
    placeCursor();
    return value;
}

void FlxMouse::load(const hx::Dynamic& graphic, double scale, int xOffset, int yOffset) {
    hx::Ref<openfl::BitmapData> bitmap = bitmapOf(graphic);
    // A picture that cannot be had also drops the one loaded before, so the desktop arrow can come
    // back.
    if (!bitmap) {
        unload();
        return;
    }
    // A later load reuses the same bitmap object, which keeps its place on the stage.
    if (!cursor_) cursor_ = hx::make<openfl::Bitmap>();
    cursor_->bitmapData = bitmap;
    cursor_->smoothing = true;
    // Met last among the overlays, so it is drawn over the other ones too.
    cursor_->overlay = true;
    cursorScale_ = scale;
    cursorOffsetX_ = xOffset;
    cursorOffsetY_ = yOffset;
    placeCursor();
}

void FlxMouse::unload() {
    if (!cursor_) return;
    // The parent has to let go of the picture first; clearing the field alone would leave it on
    // the stage.
    if (auto* parent = cursor_->get_parent()) parent->removeChild(cursor_);
    cursor_ = nullptr;
    placeCursor();
}

void FlxMouse::placeCursor() {
    // The desktop's arrow shows only when no picture of ours stands in for it.
    lime::Mouse::setVisible(visible && (useSystemCursor || !cursor_));
    if (!cursor_) return;
    cursor_->visible = visible && !useSystemCursor;
    openfl::Stage* stage = openfl::Lib::get_stage();
    if (!stage) return;
    // Kept the stage's last child, so it draws over anything added since.
    if (stage->getChildIndex(cursor_) != stage->get_numChildren() - 1) stage->addChild(cursor_);
    const openfl::Viewport view = viewport();
    // A cursor scale of 2 in a view scaled by 1.5 gives 3. An offset of -5 then moves the picture
    // by -15 window pixels, so the same spot of it stays under the pointer at any window size.
    const double scale = cursorScale_ * view.scale;
    cursor_->scaleX = cursor_->scaleY = scale;
    cursor_->x = windowX_ + cursorOffsetX_ * scale;
    cursor_->y = windowY_ + cursorOffsetY_ * scale;
}

// Null for other buttons, such as the side ones, which handleEvent then ignores.
FlxInput* FlxMouse::buttonOf(int sdlButton) {
    switch (sdlButton) {
    case LEFT_BUTTON:
        return &left_;
    case MIDDLE_BUTTON:
        return &middle_;
    case RIGHT_BUTTON:
        return &right_;
    default:
        return nullptr;
    }
}

// The window position is kept for placeCursor. With the viewport at x 100 and scale 2, a window x
// of 300 becomes a screenX of 100.
void FlxMouse::moveTo(int windowX, int windowY) {
    windowX_ = windowX;
    windowY_ = windowY;
    const openfl::Viewport view = viewport();
    screenX = (windowX - view.x) / view.scale;
    screenY = (windowY - view.y) / view.scale;
    updateWorld();
}

void FlxMouse::updateWorld() {
    hx::Ref<FlxPoint> world = getWorldPosition();
    x = world->x;
    y = world->y;
}

void FlxMouse::handleEvent(const lime::Event& event) {
    switch (event.type) {
    case lime::EventType::MouseMove:
        moveTo(event.x, event.y);
        return;
    case lime::EventType::MouseDown:
    case lime::EventType::MouseUp: {
        // Done before the button changes and whatever enabled says, so a press is found together
        // with the place it happened at.
        moveTo(event.x, event.y);
        FlxInput* button = buttonOf(event.button);
        if (!button || !enabled) return;
        if (event.type == lime::EventType::MouseDown)
            button->press(event.timestamp);
        else
            button->release(event.timestamp);
        return;
    }
    case lime::EventType::MouseWheel:
        if (enabled) wheelSteps_ += event.wheelY;
        return;
    default:
        return;
    }
}

void FlxMouse::update() {
    left_.update();
    right_.update();
    middle_.update();
    // Whole steps are reported as they add up; a fraction waits for the rest of its step.
    wheel = static_cast<int>(std::trunc(wheelSteps_));
    // Three moves of 0.4 add up to 1.2: wheel reports 1 and 0.2 stays. Truncation works toward
    // zero, so -1.5 reports -1 and keeps -0.5.
    wheelSteps_ -= wheel;
    // The camera may have scrolled under a still pointer.
    updateWorld();
    // Measured from the previous update, so several moves in between count as one. A scrolling
    // camera changes x and y but does not set justMoved.
    deltaScreenX = screenX - lastScreenX_;
    deltaScreenY = screenY - lastScreenY_;
    justMoved = deltaScreenX != 0 || deltaScreenY != 0;
    lastScreenX_ = screenX;
    lastScreenY_ = screenY;
    placeCursor();
}

// The position is left alone, as letting go of buttons says nothing about where the pointer is.
void FlxMouse::reset() {
    left_.reset();
    right_.reset();
    middle_.reset();
    wheel = 0;
    wheelSteps_ = 0;
}

// A button released while another window has the focus may not be reported here, so none is kept
// as held.
void FlxMouse::onFocusLost() {
    reset();
}

// visible and useSystemCursor go through their setters, so a script's write reaches the cursor at
// once. x and y are plain variables, and updateWorld overwrites what a script puts there.
HX_REGISTER {
    hx::bind<FlxMouse>("flixel.input.mouse.FlxMouse")
        .var("enabled", &FlxMouse::enabled)
        .var("x", &FlxMouse::x)
        .var("y", &FlxMouse::y)
        .var("screenX", &FlxMouse::screenX)
        .var("screenY", &FlxMouse::screenY)
        .var("deltaScreenX", &FlxMouse::deltaScreenX)
        .var("deltaScreenY", &FlxMouse::deltaScreenY)
        .var("justMoved", &FlxMouse::justMoved)
        .var("wheel", &FlxMouse::wheel)
        .prop(
            "visible", &FlxMouse::visible, [](FlxMouse& m) { return m.visible; }, &FlxMouse::set_visible)
        .prop(
            "useSystemCursor", &FlxMouse::useSystemCursor, [](FlxMouse& m) { return m.useSystemCursor; },
            &FlxMouse::set_useSystemCursor)
        .prop("pressed", &FlxMouse::get_pressed)
        .prop("justPressed", &FlxMouse::get_justPressed)
        .prop("justReleased", &FlxMouse::get_justReleased)
        .prop("pressedRight", &FlxMouse::get_pressedRight)
        .prop("justPressedRight", &FlxMouse::get_justPressedRight)
        .prop("justReleasedRight", &FlxMouse::get_justReleasedRight)
        .prop("pressedMiddle", &FlxMouse::get_pressedMiddle)
        .prop("justPressedMiddle", &FlxMouse::get_justPressedMiddle)
        .prop("justReleasedMiddle", &FlxMouse::get_justReleasedMiddle)
        .method("getScreenPosition", &FlxMouse::getScreenPosition, hx::arg("camera") = nullptr,
                hx::arg("point") = nullptr)
        .method("getWorldPosition", &FlxMouse::getWorldPosition, hx::arg("camera") = nullptr,
                hx::arg("point") = nullptr)
        .method("overlaps", &FlxMouse::overlaps, hx::arg("objectOrGroup"), hx::arg("camera") = nullptr)
        .method("load", &FlxMouse::load, hx::arg("graphic") = nullptr, hx::arg("scale") = 1, hx::arg("xOffset") = 0,
                hx::arg("yOffset") = 0)
        .method("unload", &FlxMouse::unload)
        .method("reset", &FlxMouse::reset);
    hx::bind<FlxG>().staticVar("mouse", &FlxG::mouse);
}

} // namespace flixel
