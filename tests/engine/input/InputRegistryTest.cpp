/*
 * Looks up the input classes and FlxG's input front ends by name, and checks that the fields read
 * that way give the same values and objects as the C++ side.
 */
#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "hx/Class.hpp"

#include <gtest/gtest.h>

TEST(InputRegistry, ClassesAndFrontEndsAreReachableByName) {
    for (const char* name :
         {"flixel.input.FlxInputState", "flixel.input.keyboard.FlxKey", "flixel.input.keyboard.FlxKeyboard",
          "flixel.input.keyboard.FlxKeyList", "flixel.input.mouse.FlxMouse", "flixel.input.gamepad.FlxGamepad",
          "flixel.input.gamepad.FlxGamepadInputID", "flixel.input.gamepad.FlxGamepadManager",
          "flixel.input.gamepad.FlxGamepadModel", "flixel.input.gamepad.FlxGamepadMapping",
          "flixel.input.gamepad.FlxGamepadButtonList"}) {
        SCOPED_TRACE(name);
        // EXPECT rather than ASSERT, so one missing class does not hide the others; the trace says
        // which name failed.
        EXPECT_NE(hx::Class::resolve(name), nullptr);
    }
    hx::Class* state = hx::Class::resolve("flixel.input.FlxInputState");
    // Stops here on a failed lookup, since the next lines dereference the pointer.
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->getField("JUST_RELEASED", true).asInt(), -1);
    EXPECT_EQ(state->getField("JUST_PRESSED", true).asInt(), 2);

    hx::Class* flxG = hx::Class::resolve("flixel.FlxG");
    ASSERT_NE(flxG, nullptr);
    // Addresses are compared, so a copy of the front end would fail even with equal contents.
    EXPECT_EQ(flxG->getField("keys", true).asObject(), flixel::FlxG::keys.get());
    EXPECT_EQ(flxG->getField("mouse", true).asObject(), flixel::FlxG::mouse.get());
    EXPECT_EQ(flxG->getField("gamepads", true).asObject(), flixel::FlxG::gamepads.get());
    // No pad: firstActive reads null.
    EXPECT_TRUE(flixel::FlxG::gamepads->getField("firstActive", true).isNull());
}
