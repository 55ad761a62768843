// The numeric stepper: clamped but unrounded values, the padded display, steps at the limits,
// a step changed later, and typed text.
#include "UIDriver.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;

namespace {

TEST(UIStepper, ClampsWithoutRoundingAndShowsTheDecimals) {
    struct Case {
        double step, start, min, max;
        int decimals;
        double set;
        double value;
        const char* shown;
    };
    const Case cases[] = {
        {1, 1, 1, 400, 3, 120, 120, "120.000"},
        {1, 0, 0, 255, 0, 127.5, 127.5, "128"},      // the editors round it themselves
        {0.005, 0.05, 0, 0.5, 3, 0.8, 0.5, "0.500"}, // clamped to its range
        {1, 0, 0, 240, 0, 300, 240, "240"},
        {1, 5, 10, 1, 0, 0, 1, "1"},          // min > max: the smaller is the minimum
        {1, 2.25, 0, 9, -2, 2.25, 2.25, "2"}, // negative decimals count as 0
        {0.1, 1, 0, 1, 1, -0.01, 0, "0.0"},
    };
    for (const Case& c : cases) {
        auto stepper = hx::make<FlxUINumericStepper>(0, 0, c.step, c.start, c.min, c.max, c.decimals);
        stepper->set_value(c.set);
        EXPECT_DOUBLE_EQ(stepper->get_value(), c.value) << c.shown;
        EXPECT_EQ(stepper->text_field->get_text(), c.shown);
        EXPECT_LE(stepper->get_width(), 60);
    }
    // A start outside the constructor's own range is clamped by that range.
    EXPECT_DOUBLE_EQ(hx::make<FlxUINumericStepper>(0, 0, 1, 24, 0, 10)->get_value(), 10);
    EXPECT_DOUBLE_EQ(hx::make<FlxUINumericStepper>(0, 0, 1, 4)->get_value(), 4);
}

TEST(UIStepper, ButtonsStepWithinTheRangeAndReportAtTheLimitToo) {
    UIDriver d;
    FlxUINumericStepper& speed = *d.state->stepperSpeed; // 0.1 steps in 0.1..10
    speed.set_value(9.95);
    d.clickOn(*speed.button_plus);
    EXPECT_DOUBLE_EQ(speed.get_value(), 10);
    d.clickOn(*speed.button_plus);
    EXPECT_DOUBLE_EQ(speed.get_value(), 10);
    EXPECT_EQ(d.drain(), (std::vector<std::string>{"change_numeric_stepper", "change_numeric_stepper"}));
    speed.stepSize = 2.5;
    d.clickOn(*speed.button_minus);
    EXPECT_DOUBLE_EQ(speed.get_value(), 7.5);
    EXPECT_EQ(speed.text_field->get_text(), "7.50");
}

TEST(UIStepper, TypedNumbersCommitAndGarbageWaitsForTheFocusToGo) {
    UIDriver d;
    FlxUINumericStepper& bpm = *d.state->stepperBPM; // 1..400, 3 decimals
    FlxUIInputText& field = *bpm.text_field;
    d.clickOn(field);
    ASSERT_TRUE(field.get_hasFocus());
    field.set_caretIndex(99);
    for (int i = 0; i < 5; ++i)
        d.key(SDL_SCANCODE_BACKSPACE);
    d.type("9");
    d.type("0");
    d.frame();
    EXPECT_DOUBLE_EQ(bpm.get_value(), 90);
    // "1.00", "1.0", "1.", "1", then "9" and "90": one per change that reads as a number (the
    // empty text is none), and none for the stepper's own field.
    EXPECT_EQ(d.drain(), std::vector<std::string>(6, "change_numeric_stepper"));
    d.type("0");
    d.type("0");
    d.frame();
    EXPECT_DOUBLE_EQ(bpm.get_value(), 400) << "typed out of range, clamped";
    d.drain();
    d.type("x");
    d.frame();
    EXPECT_DOUBLE_EQ(bpm.get_value(), 400);
    EXPECT_TRUE(d.drain().empty()) << "no number, no event";
    EXPECT_EQ(field.get_text(), "9000x") << "shown as typed while typing";
    d.click(5, 5);
    EXPECT_FALSE(field.get_hasFocus());
    EXPECT_EQ(field.get_text(), "400.000");
}

} // namespace
