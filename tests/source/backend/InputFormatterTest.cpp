/*
 * Checks the short labels shown for keyboard keys and pad buttons. A key's label depends on its
 * code alone, while a button's label also depends on the model of the pad found in FlxG::gamepads.
 * The pad tests therefore swap in a manager of their own and put the old one back afterwards.
 */
#include "backend/InputFormatter.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <gtest/gtest.h>

using backend::InputFormatter;
using flixel::FlxG;
using flixel::FlxKey;
using P = flixel::FlxGamepadInputID;

namespace {

TEST(InputFormatter, KeyNames) {
    // Some keys have a label of their own, such as "BckSpc" or "#7". Others show their name with
    // capitals: SCROLL_LOCK becomes "Scroll Lock", while NUMPADSLASH has no underscore and stays
    // one word. NONE and the unknown code 250 both give "---".
    struct Case {
        int key;
        const char* label;
    };
    const Case cases[] = {
        {FlxKey::BACKSPACE, "BckSpc"},
        {FlxKey::CONTROL, "Ctrl"},
        {FlxKey::PAGEDOWN, "PgDown"},
        {FlxKey::ZERO, "0"},
        {FlxKey::NINE, "9"},
        {FlxKey::NUMPADSEVEN, "#7"},
        {FlxKey::NUMPADPERIOD, "#."},
        {FlxKey::GRAVEACCENT, "`"},
        {FlxKey::QUOTE, "'"},
        {FlxKey::PRINTSCREEN, "PrtScrn"},
        {FlxKey::NONE, "---"},
        {250, "---"},
        {FlxKey::SLASH, "Slash"},
        {FlxKey::BACKSLASH, "Backslash"},
        {FlxKey::NUMPADSLASH, "Numpadslash"},
        {FlxKey::SCROLL_LOCK, "Scroll Lock"},
        {FlxKey::SPACE, "Space"},
        {FlxKey::F5, "F5"},
        {FlxKey::A, "A"},
        {FlxKey::PLUS, "Plus"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InputFormatter::getKeyName(c.key), c.label) << c.key;
}

class InputFormatterPads : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is replaced and not emptied, so a pad connected by another test cannot count
        // as the first active one.
        saved_ = FlxG::gamepads;
        FlxG::gamepads = hx::make<flixel::FlxGamepadManager>();
    }
    void TearDown() override { FlxG::gamepads = saved_; }
    void connect(const char* name) { FlxG::gamepads->handleEvent(input_test::padAdded(1, name)); }

private:
    hx::Ref<flixel::FlxGamepadManager> saved_;
};

TEST_F(InputFormatterPads, ButtonNamesFollowTheFirstActivePadsModel) {
    struct Case {
        int button;
        // One label for each pad family; the last column serves unrecognised models and also
        // having no pad.
        const char *ps4, *xinput, *other;
    };
    const Case cases[] = {
        {P::A, "X", "A", "Action Down"},
        {P::Y, "]", "Y", "Action Up"},
        {P::LEFT_TRIGGER_BUTTON, "L2", "LT", "L. Trigger"},
        {P::BACK, "Share", "Back", "Select"},
        {P::START, "Options", "Start", "Start"},
        {P::RIGHT_STICK_CLICK, "R3", "RS", "C. Click"},
        {P::DPAD_LEFT, "D. Left", "D. Left", "D. Left"},
        {P::RIGHT_STICK_DIGITAL_DOWN, "C. Down", "C. Down", "C. Down"},
        {P::NONE, "---", "---", "---"},
        {P::GUIDE, "Guide", "Guide", "Guide"},
        {P::LEFT_ANALOG_STICK, "Left Analog Stick", "Left Analog Stick", "Left Analog Stick"},
        {33, "---", "---", "---"},
    };
    // Takes a function that picks the column, so the same table is checked in full for every pad
    // model.
    auto names = [&](auto column) {
        for (const Case& c : cases)
            EXPECT_EQ(InputFormatter::getGamepadName(c.button), column(c)) << c.button;
    };
    names([](const Case& c) { return c.other; }); // no pad at all
    connect("Generic USB Gamepad");
    names([](const Case& c) { return c.other; });
    // A fresh manager drops the generic pad, which would otherwise still be connected when the
    // next model is added.
    FlxG::gamepads = hx::make<flixel::FlxGamepadManager>();
    connect("Xbox 360 Controller");
    names([](const Case& c) { return c.xinput; });
    FlxG::gamepads = hx::make<flixel::FlxGamepadManager>();
    connect("PS4 Controller");
    names([](const Case& c) { return c.ps4; });
}

TEST(InputFormatterRegistry, ReachableByName) {
    hx::Class* c = hx::Class::resolve("backend.InputFormatter");
    ASSERT_NE(c, nullptr);
    // The key code travels as a dynamic value, as in a script's call, and must give the same label
    // as the direct call.
    const hx::Dynamic args[] = {FlxKey::BACKSPACE};
    EXPECT_EQ(c->callField("getKeyName", args).asString(), "BckSpc");
}

} // namespace
