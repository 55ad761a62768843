/*
 * Ties a draggable handle to a numeric property found by name through reflection. Each update
 * either reads the property into the slider or, during a drag, turns the pointer's position into a
 * value and writes it back. set_value clamps and shows a value but does not write the property;
 * only the drag path does, and then calls callback and onChange. The object is held weakly, so
 * once it is gone the slider carries on with its own value.
 */
#include "flixel/addons/ui/FlxSlider.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/addons/ui/UISkin.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Std.hpp"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

constexpr int HANDLE_WIDTH = 6;
constexpr int LABEL_SIZE = 8;
constexpr int LABEL_HEIGHT = 12;

hx::Ref<FlxText> sliderLabel(double x, double y, double width, hx::String text, const char* align) {
    auto t = hx::make<FlxText>(x, y, width, std::move(text), LABEL_SIZE);
    t->set_alignment(align);
    t->set_color(FlxColor(uiskin::TEXT));
    return t;
}

} // namespace

FlxSlider::FlxSlider(hx::Ref<hx::Object> object, hx::String varString, double x, double y, double minValue,
                     double maxValue, int width, int height, int thickness, FlxColor color, FlxColor handleColor)
    : FlxSpriteGroup(x, y), varString(std::move(varString)), minValue(std::min(minValue, maxValue)),
      maxValue(std::max(minValue, maxValue)), object_(object.get()), trackWidth_(std::max(width, 1)),
      trackHeight_(std::max(height, 1)) {
    thickness = std::clamp(thickness, 1, trackHeight_);
    // Centres the track on the handle's height: height 15 and thickness 3 put it at 6.
    body = hx::make<FlxSprite>(0, (trackHeight_ - thickness) / 2);
    body->makeGraphic(trackWidth_, thickness, color, true);
    handle = hx::make<FlxSprite>();
    handle->makeGraphic(HANDLE_WIDTH, trackHeight_, handleColor, true);
    nameLabel = sliderLabel(0, -LABEL_HEIGHT, trackWidth_, "", "center");
    valueLabel = sliderLabel(0, trackHeight_, trackWidth_, "", "center");
    minLabel = sliderLabel(0, trackHeight_, 0, hx::Std::string(this->minValue), "left");
    maxLabel = sliderLabel(0, trackHeight_, 0, hx::Std::string(this->maxValue), "left");
    // Right-aligned by its measured width, so this has to follow the creation of the text.
    maxLabel->x = trackWidth_ - maxLabel->get_width();
    for (FlxSprite* s :
         {body.get(), handle.get(), static_cast<FlxSprite*>(nameLabel.get()), static_cast<FlxSprite*>(valueLabel.get()),
          static_cast<FlxSprite*>(minLabel.get()), static_cast<FlxSprite*>(maxLabel.get())})
        add(s);
    // The minimum stands if the property cannot be read. set_value must follow the add calls, as
    // showValue places the handle from the body's x and the group's y.
    double v = this->minValue;
    readField(v);
    set_value(v);
}

double FlxSlider::round(double value) const {
    // With 2 decimals, 3.14159 becomes 314.159, then 314, then 3.14. The clamp keeps the power
    // between 1 and 10^12 whatever a script sets.
    const double scale = std::pow(10.0, std::clamp(decimals, 0, 12));
    return std::round(value * scale) / scale;
}

bool FlxSlider::readField(double& out) {
    hx::Object* object = object_.get();
    if (!object) return false;
    hx::Dynamic v;
    try {
        v = hx::Reflect::getProperty(hx::Dynamic(object), varString.view());
    } catch (const hx::Exception&) {
    }
    // A getter that threw left v null, so it ends here along with missing and non-numeric fields;
    // out keeps the caller's value.
    if (!v.isNumber()) {
        FlxG::log->warn(hx::String("FlxSlider: \"") + varString + "\" is not a numeric field of the object.");
        return false;
    }
    out = v.asFloat();
    return true;
}

void FlxSlider::writeField() {
    hx::Object* object = object_.get();
    double current = 0;
    // The value read is thrown away: the call only checks that the property is still numeric, so a
    // drag does not overwrite something of another type.
    if (!object || !readField(current)) return;
    hx::Reflect::setProperty(hx::Dynamic(object), varString.view(), value_);
}

double FlxSlider::set_value(double value) {
    // NaN would pass through the clamp and then differ from every value it is compared with.
    if (std::isnan(value)) return value_;
    value_ = std::clamp(value, minValue, maxValue);
    showValue();
    return value_;
}

void FlxSlider::showValue() {
    const double range = maxValue - minValue;
    // Equal limits would divide by zero, so the handle rests at the left end.
    const double fraction = range > 0 ? (value_ - minValue) / range : 0;
    // The handle's middle marks the value: 2.5 of 0 to 10 on a track of 100 puts its left edge at
    // 22.
    handle->x = body->x + fraction * trackWidth_ - HANDLE_WIDTH / 2.0;
    handle->y = y;
    // The handle is moved before this test because the limits may have changed under the same
    // value. shownOnce_ covers a first value equal to the initial shown_.
    if (shownOnce_ && value_ == shown_) return;
    shown_ = value_;
    shownOnce_ = true;
    valueLabel->set_text(hx::Std::string(round(value_)));
}

void FlxSlider::update(double elapsed) {
    FlxSpriteGroup::update(elapsed);
    UIInput& input = UIInput::get();
    // The press area reaches half a handle past both ends, where the handle overhangs the track.
    if (input.pressFor(this) &&
        UIInput::pointerIn(*this, body->x - HANDLE_WIDTH / 2.0, y, trackWidth_ + HANDLE_WIDTH, trackHeight_)) {
        input.takePress();
        dragging_ = true;
    }
    if (dragging_ && !FlxG::mouse->get_pressed()) dragging_ = false;
    if (!dragging_) {
        double v = value_;
        // A property outside the limits is shown clamped but left alone: 15 with a maximum of 10
        // shows 10 and stays 15.
        if (readField(v) && v != value_) set_value(v);
        return;
    }
    hx::Ref<FlxCamera> view = get_camera();
    if (!view) view = FlxG::camera;
    hx::Ref<FlxPoint> pointer = FlxG::mouse->getScreenPosition(view);
    const double left = body->x - (view ? view->scroll->x * scrollFactor->x : 0);
    const double fraction = std::clamp((pointer->x - left) / trackWidth_, 0.0, 1.0);
    // Clamped again since rounding can leave the range: a maximum of 0.125 rounds to 0.13 at 2
    // decimals.
    const double v = std::clamp(round(minValue + fraction * (maxValue - minValue)), minValue, maxValue);
    if (v == value_) return;
    // Keeps the slider alive to the end of the function, as the property's setter or the callback
    // may drop the last other reference.
    hx::Ref<FlxSlider> hold(this);
    set_value(v);
    writeField();
    if (auto call = callback) call(value_);
    onChange();
}

void FlxSlider::destroy() {
    callback = nullptr;
    object_ = nullptr;
    FlxSpriteGroup::destroy();
}

HX_REGISTER {
    using T = FlxSlider;
    hx::bind<FlxSlider>("flixel.addons.ui.FlxSlider")
        .extends<FlxSpriteGroup>()
        .var("varString", &T::varString)
        .var("minValue", &T::minValue)
        .var("maxValue", &T::maxValue)
        .var("decimals", &T::decimals)
        .var("callback", &T::callback)
        .var("body", &T::body)
        .var("handle", &T::handle)
        .var("nameLabel", &T::nameLabel)
        .var("valueLabel", &T::valueLabel)
        .var("minLabel", &T::minLabel)
        .var("maxLabel", &T::maxLabel)
        .prop("value", &T::get_value, &T::set_value)
        .prop("dragging", &T::get_dragging)
        .constructor<hx::Ref<hx::Object>, hx::String, double, double, double, double, int, int, int, FlxColor,
                     FlxColor>(hx::arg("object"), hx::arg("varString"), hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                               hx::arg("minValue") = 0.0, hx::arg("maxValue") = 10.0, hx::arg("width") = 100,
                               hx::arg("height") = 15, hx::arg("thickness") = 3, hx::arg("color") = FlxColor::WHITE,
                               hx::arg("handleColor") = FlxColor::WHITE);
}

} // namespace flixel
