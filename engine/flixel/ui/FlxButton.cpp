#include "flixel/ui/FlxButton.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/geom/Rectangle.hpp"

namespace flixel {

namespace {

constexpr int WIDTH = 80;
constexpr int HEIGHT = 20;
// Per status: the box's tint, so hovering and pressing show.
constexpr uint32_t TINTS[] = {0xFFFFFFFF, 0xFFE8E8FF, 0xFFB0B0C8};

} // namespace

FlxButton::FlxButton(double x, double y, hx::String text, std::function<void()> onClick)
    : FlxSprite(x, y), onUp(std::move(onClick)) {
    makeGraphic(WIDTH, HEIGHT, FlxColor(0xFF404040), true);
    get_pixels()->fillRect(openfl::Rectangle(1, 1, WIDTH - 2, HEIGHT - 2), 0xFFD8D8D8);
    label = hx::make<FlxText>(x, y, WIDTH, text.isNull() ? hx::String("") : text, 8);
    label->setFormat(nullptr, 8, FlxColor(0xFF333333), "center");
    placeLabel();
}

hx::String FlxButton::get_text() const {
    return label ? label->get_text() : hx::String();
}

hx::String FlxButton::set_text(hx::String value) {
    if (label) label->set_text(value);
    return value;
}

void FlxButton::placeLabel() {
    if (!label) return;
    label->setPosition(x, y + (get_height() - label->get_height()) / 2);
    label->scrollFactor->set(scrollFactor->x, scrollFactor->y);
    label->set_alpha(alpha);
    label->set_cameras(ownCameras());
}

bool FlxButton::mouseOver() {
    if (!FlxG::mouse) return false;
    const hx::Ref<hx::Array> list = get_cameras();
    if (!list) return false;
    for (const hx::Dynamic& item : list->items) {
        hx::Ref<FlxCamera> camera(item.as<FlxCamera>());
        if (camera && overlapsPoint(FlxG::mouse->getWorldPosition(camera), true, camera)) return true;
    }
    return false;
}

void FlxButton::update(double elapsed) {
    FlxSprite::update(elapsed);
    const bool over = mouseOver();
    const bool wasPressed = status == PRESSED;
    if (!over) status = NORMAL;
    else if (FlxG::mouse->get_justPressed()) status = PRESSED;
    else if (FlxG::mouse->get_justReleased()) status = HIGHLIGHT;
    else if (!wasPressed) status = HIGHLIGHT;
    set_color(FlxColor(TINTS[status]));
    placeLabel();
    // Released over the button after being pressed on it: a click.
    if (over && wasPressed && FlxG::mouse->get_justReleased() && onUp) onUp();
}

void FlxButton::draw() {
    FlxSprite::draw();
    if (label && label->visible) label->draw();
}

void FlxButton::destroy() {
    if (label) label->destroy();
    label = nullptr;
    FlxSprite::destroy();
}

HX_REGISTER {
    hx::bind<FlxButton>("flixel.ui.FlxButton")
        .extends<FlxSprite>()
        .staticProp("NORMAL", [] { return FlxButton::NORMAL; })
        .staticProp("HIGHLIGHT", [] { return FlxButton::HIGHLIGHT; })
        .staticProp("PRESSED", [] { return FlxButton::PRESSED; })
        .var("label", &FlxButton::label)
        .var("status", &FlxButton::status)
        .var("onUp", &FlxButton::onUp)
        .prop("text", &FlxButton::get_text, &FlxButton::set_text)
        .method("update", &FlxButton::update, hx::arg("elapsed"))
        .constructor<double, double, hx::String, std::function<void()>>(
            hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("text") = nullptr, hx::arg("onClick") = nullptr);
}

} // namespace flixel
