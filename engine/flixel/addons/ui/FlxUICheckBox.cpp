/*
 * Builds a check box from a box, a mark and a label, and turns a finished click into a toggle.
 * update asks the shared UIInput whether a click belongs to this widget, then runs set_checked,
 * the callback and the FlxUI event in that order. Whether the mark shows depends on both checked_
 * and the group's visibility, so each of the two setters works it out again.
 */
#include "flixel/addons/ui/FlxUICheckBox.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/addons/ui/UISkin.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "hx/Bind.hpp"

namespace flixel {

namespace {

constexpr int BOX = 12;
constexpr int LABEL_GAP = 2;

// The caller builds the fallback even when a graphic is given, since it is an ordinary argument.
hx::Ref<FlxSprite> part(const hx::Dynamic& graphic, hx::Ref<FlxGraphic> fallback) {
    auto sprite = hx::make<FlxSprite>();
    sprite->loadGraphic(graphic.isNull() ? hx::Dynamic(fallback) : graphic);
    return sprite;
}

} // namespace

FlxUICheckBox::FlxUICheckBox(double x, double y, const hx::Dynamic& boxGraphic, const hx::Dynamic& check,
                             hx::String label, int labelWidth, hx::Ref<hx::Array> params,
                             std::function<void()> callback)
    : FlxUIGroup(x, y), callback(std::move(callback)) {
    this->params = std::move(params);
    box = part(boxGraphic, uiskin::box(BOX, BOX, uiskin::FIELD));
    mark = part(check, uiskin::tick(BOX, uiskin::FIELD_TEXT));
    // Measured from the loaded box, so a wider custom graphic pushes the label to the right.
    label_ = hx::make<FlxText>(box->get_width() + LABEL_GAP, 0, labelWidth, label, 8);
    label_->set_color(FlxColor(uiskin::TEXT));
    // The first line stands level with the box.
    label_->y = (box->get_height() - label_->get_size() - 4) / 2;
    add(box);
    add(mark);
    add(label_);
    mark->set_visible(false);
}

// Calls neither the callback nor the event; those belong to clicks in update.
bool FlxUICheckBox::set_checked(bool value) {
    checked_ = value;
    mark->set_visible(value && visible);
    return value;
}

// The group hands visibility on to its members, which would also show the mark of an unchecked
// box, so the mark is set again afterwards.
bool FlxUICheckBox::set_visible(bool value) {
    FlxUIGroup::set_visible(value);
    if (mark) mark->set_visible(value && checked_);
    return value;
}

void FlxUICheckBox::update(double elapsed) {
    FlxUIGroup::update(elapsed);
    const bool over = UIInput::pointerIn(*this, x, y, get_width(), get_height());
    if (!UIInput::get().clicked(this, over, pressed_)) return;
    // The callback may drop the last outside reference to this widget, which is still needed for
    // the event below.
    hx::Ref<FlxUICheckBox> hold(this);
    set_checked(!checked_);
    // Runs a copy, because the callback may replace or clear the member, as destroy does, while it
    // is executing.
    if (auto call = callback) call();
    // checked_ is read after the callback, so a callback that sets it back is reported with its
    // own result.
    FlxUI::event("click_check_box", hx::Dynamic(this), checked_, params);
}

void FlxUICheckBox::destroy() {
    callback = nullptr;
    FlxUIGroup::destroy();
}

HX_REGISTER {
    using T = FlxUICheckBox;
    hx::bind<FlxUICheckBox>("flixel.addons.ui.FlxUICheckBox")
        .extends<FlxUIGroup>()
        .var("box", &T::box)
        .var("mark", &T::mark)
        .var("callback", &T::callback)
        .prop("checked", &T::get_checked, &T::set_checked)
        .prop("text", &T::get_text, &T::set_text)
        .method("getLabel", &T::getLabel)
        .constructor<double, double, hx::Dynamic, hx::Dynamic, hx::String, int, hx::Ref<hx::Array>,
                     std::function<void()>>(hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("box") = nullptr,
                                            hx::arg("check") = nullptr, hx::arg("label") = "",
                                            hx::arg("labelWidth") = 100, hx::arg("params") = nullptr,
                                            hx::arg("callback") = nullptr);
}

} // namespace flixel
