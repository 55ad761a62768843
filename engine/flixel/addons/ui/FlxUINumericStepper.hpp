#pragma once
// A number with a field to type it and + and − buttons, 60 px wide. The value is kept within
// [min, max] on every set and step but not rounded; the field shows it rounded to `decimals`
// places, padded to that many. Each + or − moves it by stepSize and raises
// "change_numeric_stepper" (data: the value), at a limit too; typing a number does the same,
// while text that is no number leaves the value alone and is shown again from the value when
// the field loses the focus. Setting `value` from code raises nothing.
#include "flixel/addons/ui/FlxUIGroup.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/ui/FlxButton.hpp"

namespace flixel {

class FlxUINumericStepper : public FlxUIGroup {
    HX_CLASS(FlxUINumericStepper, FlxUIGroup)
    FlxUINumericStepper(double x = 0, double y = 0, double stepSize = 1, double defaultValue = 0, double min = -999,
                        double max = 999, int decimals = 0);

    double stepSize;
    double min;
    double max;
    int decimals;
    hx::Ref<FlxUIInputText> text_field;
    hx::Ref<FlxButton> button_plus;
    hx::Ref<FlxButton> button_minus;

    double get_value() const { return value_; }
    double set_value(double value);

    void update(double elapsed) override;

private:
    void step(double by);
    void typed(const hx::String& text);
    // The field shows the value (only when what it shows is out of date, unless forced).
    void show(bool force = false);

    double value_ = 0;
    double shown_ = 0;
    bool typedText_ = false; // the field holds what was typed, not the value
};

} // namespace flixel
