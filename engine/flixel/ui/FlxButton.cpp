/*
 * A sprite with one face per state that owns its text label and draws it itself. update turns the
 * pointer's state into a click and a face, and draw places the label just before drawing it.
 * destroy sets label to null, which update, draw and the text accessors test before touching it.
 */
#include "flixel/ui/FlxButton.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/addons/ui/UISkin.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "hx/Bind.hpp"

namespace flixel {

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 20;

} // namespace

FlxButton::FlxButton(double x, double y, hx::String text, std::function<void()> onClick)
    : FlxSprite(x, y), onUp(std::move(onClick)) {
    // In the order of NORMAL, HIGHLIGHT and PRESSED, because update uses the status as the frame
    // index.
    static constexpr uint32_t faces[] = {uiskin::FACE, uiskin::FACE_LIGHT, uiskin::FACE_DARK};
    loadGraphic(uiskin::boxStrip(WIDTH, HEIGHT, faces, 3), true, WIDTH, HEIGHT);
    label = hx::make<FlxText>(x, y, WIDTH, text, 8);
    label->set_color(FlxColor(uiskin::TEXT));
    label->set_alignment("center");
    // In state order again: the pressed label sits one pixel lower, at 4 instead of 3.
    for (double dy : {3.0, 3.0, 4.0})
        labelOffsets->push(hx::make<FlxPoint>(0, dy));
}

hx::String FlxButton::set_text(hx::String value) {
    if (label) label->set_text(value);
    return value;
}

void FlxButton::update(double elapsed) {
    FlxSprite::update(elapsed);
    const bool over = UIInput::pointerIn(*this, x, y, get_width(), get_height());
    // clicked comes before the onUp test so that it runs on every update, even for a button
    // without a handler.
    if (UIInput::get().clicked(this, over, pressed_) && onUp) {
        // A copy: the click may destroy the button, and its onUp with it.
        hx::Ref<FlxButton> hold(this);
        std::function<void()> click = onUp;
        click();
        // hold keeps the object's memory valid up to here, even if the handler dropped the last
        // other reference.
        if (!label) return; // destroyed by its own click
    }
    // A press that has slid off the button shows NORMAL, and PRESSED again if the pointer comes
    // back while pressed_ is still set.
    const int status = pressed_ && over ? PRESSED : over ? HIGHLIGHT : NORMAL;
    if (status != status_) {
        status_ = status;
        animation->set_frameIndex(status);
    }
}

void FlxButton::placeLabel() {
    // A state with no entry, or a null one, puts the label at the button's own corner.
    FlxPoint* at = labelOffsets.size() > static_cast<size_t>(status_) ? labelOffsets[status_] : nullptr;
    label->x = x + (at ? at->x : 0);
    label->y = y + (at ? at->y : 0);
    label->scrollFactor->set(scrollFactor->x, scrollFactor->y);
    if (label->ownCameras() != ownCameras()) label->set_cameras(ownCameras());
    if (label->alpha != alpha) label->set_alpha(alpha);
}

// Placing the label here and not in update picks up moves, fades and camera changes made after the
// button's update in the same frame.
void FlxButton::draw() {
    FlxSprite::draw();
    if (!label) return;
    placeLabel();
    label->draw();
}

void FlxButton::destroy() {
    FlxSprite::destroy();
    if (label) label->destroy();
    label = nullptr;
    onUp = nullptr;
}

HX_REGISTER {
    using B = FlxButton;
    hx::bind<FlxButton>("flixel.ui.FlxButton")
        .extends<FlxSprite>()
        .staticVar("NORMAL", &B::NORMAL)
        .staticVar("HIGHLIGHT", &B::HIGHLIGHT)
        .staticVar("PRESSED", &B::PRESSED)
        .var("label", &B::label)
        .prop("labelOffsets", [](FlxButton& b) { return b.labelOffsets.array(); })
        .var("onUp", &B::onUp)
        .prop("status", &B::get_status)
        .prop("text", &B::get_text, &B::set_text)
        .constructor<double, double, hx::String, std::function<void()>>(
            hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("text") = nullptr, hx::arg("onClick") = nullptr);
}

} // namespace flixel
