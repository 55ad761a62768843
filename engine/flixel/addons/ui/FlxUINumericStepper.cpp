/*
 * Keeps one number, value_, that code sets through set_value, the buttons through step and the
 * keyboard through typed. show writes it back into the field, and shown_ and typedText_ tell it
 * whether the field is out of date. Typing does not rewrite the field; update does that once the
 * focus is gone. Only step and typed raise the event.
 */
#include "flixel/addons/ui/FlxUINumericStepper.hpp"

#include "flixel/addons/ui/FlxUI.hpp"
#include "hx/Bind.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace flixel {

namespace {

// Field, gap, button, gap, button: 34 + 1 + 12 + 1 + 12 makes the 60 px width.
constexpr int FIELD_WIDTH = 34;
constexpr int BUTTON_WIDTH = 12;
constexpr int GAP = 1;

hx::Ref<FlxButton> stepButton(double x, double height, const char* text, std::function<void()> onClick) {
    auto b = hx::make<FlxButton>(x, 0, text, std::move(onClick));
    b->setGraphicSize(BUTTON_WIDTH, height);
    b->updateHitbox();
    b->label->set_fieldWidth(BUTTON_WIDTH);
    // Centres the label on whole pixels and drops it by one while pressed: a 12 px label in a 17
    // px button sits at 2, then at 3.
    const double dy = std::floor((height - b->label->get_height()) / 2);
    for (size_t i = 0; i < b->labelOffsets.size(); ++i)
        b->labelOffsets[i]->set(0, dy + (i == FlxButton::PRESSED ? 1 : 0));
    return b;
}

// A whole typed number: spaces around it allowed, anything else (and nan or infinity) not.
bool parseNumber(const hx::String& text, double& out) {
    const std::string s(text.view());
    const char* begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // Nothing was read, as with empty text or letters. On failure, out keeps its old value.
    if (end == begin) return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    // Text left over, as in "5x", is refused, and so is "1e999", which overflows to infinity.
    if (*end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

} // namespace

// Limits given the wrong way round are swapped, since std::clamp needs min <= max: 10 and 0 become
// 0 and 10.
FlxUINumericStepper::FlxUINumericStepper(double x, double y, double stepSize, double defaultValue, double min,
                                         double max, int decimals)
    : FlxUIGroup(x, y), stepSize(stepSize), min(std::min(min, max)), max(std::max(min, max)),
      decimals(std::max(decimals, 0)) {
    text_field = hx::make<FlxUIInputText>(0, 0, FIELD_WIDTH, "", 8);
    // Otherwise one typed change would raise the field's event as well as the stepper's.
    text_field->broadcastToFlxUI = false;
    text_field->callback = [this](hx::String text, hx::String action) {
        if (action != "enter" && action != "copy") typed(text);
    };
    const double h = text_field->get_height();
    // Reads the member, not the constructor's argument of the same name, so a stepSize changed
    // later counts from the next click.
    button_plus = stepButton(FIELD_WIDTH + GAP, h, "+", [this] { step(this->stepSize); });
    button_minus = stepButton(FIELD_WIDTH + 2 * GAP + BUTTON_WIDTH, h, "-", [this] { step(-this->stepSize); });
    add(text_field);
    add(button_plus);
    add(button_minus);
    value_ = std::clamp(defaultValue, this->min, this->max);
    // Forced, because a starting value of 0 equals the initial shown_ and the field would stay
    // empty.
    show(true);
}

double FlxUINumericStepper::set_value(double value) {
    // std::clamp lets NaN through, and it would then stick through each later step.
    if (std::isnan(value)) return value_;
    value_ = std::clamp(value, min, max);
    show();
    return value_;
}

void FlxUINumericStepper::show(bool force) {
    if (!force && !typedText_ && value_ == shown_) return;
    char buf[64];
    // decimals can be assigned from outside, so its range is enforced again here, up to 20 places.
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 20), value_);
    // "-0" reads as "0".
    std::string s(buf);
    // Holds for rounded values too: -0.004 at two places prints "-0.00" and becomes "0.00", while
    // "-0.50" keeps its sign.
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);
    text_field->set_text(s);
    shown_ = value_;
    typedText_ = false;
}

void FlxUINumericStepper::step(double by) {
    hx::Ref<FlxUINumericStepper> hold(this);
    // Adds to the unrounded value: with no decimals, 0.4 shows as "0", and a step of 1 gives 1.4,
    // shown as "1".
    value_ = std::clamp(value_ + by, min, max);
    show(true);
    FlxUI::event("change_numeric_stepper", hx::Dynamic(this), value_, params);
}

void FlxUINumericStepper::typed(const hx::String& text) {
    // Set before parsing, so that text which is no number is also replaced when the focus goes.
    typedText_ = true;
    double v = 0;
    if (!parseNumber(text, v)) return;
    hx::Ref<FlxUINumericStepper> hold(this);
    // The field is left alone while the user types: with a maximum of 999, typing 5000 stores 999
    // and still reads 5000 until the focus is lost.
    value_ = std::clamp(v, min, max);
    FlxUI::event("change_numeric_stepper", hx::Dynamic(this), value_, params);
}

void FlxUINumericStepper::update(double elapsed) {
    FlxUIGroup::update(elapsed);
    if (typedText_ && !text_field->get_hasFocus()) show(true);
}

HX_REGISTER {
    using T = FlxUINumericStepper;
    hx::bind<FlxUINumericStepper>("flixel.addons.ui.FlxUINumericStepper")
        .extends<FlxUIGroup>()
        .var("stepSize", &T::stepSize)
        .var("min", &T::min)
        .var("max", &T::max)
        .var("decimals", &T::decimals)
        .var("text_field", &T::text_field)
        .var("button_plus", &T::button_plus)
        .var("button_minus", &T::button_minus)
        .prop("value", &T::get_value, &T::set_value)
        .constructor<double, double, double, double, double, double, int>(
            hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("stepSize") = 1.0, hx::arg("defaultValue") = 0.0,
            hx::arg("min") = -999.0, hx::arg("max") = 999.0, hx::arg("decimals") = 0);
}

} // namespace flixel
