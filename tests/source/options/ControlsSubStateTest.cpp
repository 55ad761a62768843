// The key rebinding menu: the rows of both modes, the opening delay, capture (taps, holds, the
// accept release, a duplicate in the other column, delete, a trigger against another pad's
// button) and the reset of one device.
#include "OptionsScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/InputFormatter.hpp"
#include "flixel/input/gamepad/FlxGamepadInputID.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "options/ControlsSubState.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <SDL2/SDL_gamecontroller.h>
#include <gtest/gtest.h>

using backend::ClientPrefs;
using flixel::FlxGamepadInputID;
using flixel::FlxKey;
using options::ControlsSubState;
using settings_test::codesOf;

namespace {

// Drives the rebinding menu through injected input and checks three places a binding shows up: the
// lists in ClientPrefs, the texts in grpBinds and the menu's own selection state. A test opens the
// menu first, because the helpers that look at the screen read it through the menu field. keys()
// and buttons() read the stored lists directly, so they also notice a change that was shown but
// not saved.
class ControlsMenuTest : public options_test::OptionsScene {
protected:
    // Seven frames outlast the opening delay, so a test can send input as soon as this returns.
    // The test of the delay itself opens the page without this helper.
    ControlsSubState& openMenu() {
        menu = openPage<ControlsSubState>();
        frames(7);
        return *menu;
    }
    std::vector<int> keys(const char* action) const { return codesOf(ClientPrefs::keyBinds->get(action)); }
    std::vector<int> buttons(const char* action) const { return codesOf(ClientPrefs::gamepadBinds->get(action)); }
    // The index counts texts, not rows: each action has two in a row, so 0 and 1 are both columns
    // of the first action.
    hx::String bindText(int index) const { return menu->grpBinds->memberAt(static_cast<size_t>(index))->text; }
    // The second assertion matters as much as the first: the release of Return must not be
    // captured as the new key. The fatal assertions leave this helper only, so the calling test
    // runs on after a failure.
    void startBinding() {
        keyDown(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(menu->binding);
        keyUp(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(menu->binding);
    }
    hx::Ref<ControlsSubState> menu;
};

TEST_F(ControlsMenuTest, RowsOfBothModes) {
    openMenu();
    // The numbers are indices into the options list. The gaps are rows that cannot be selected,
    // such as the header at 0 and the spacer at 16; 27 is the reset row.
    EXPECT_EQ(menu->curOptions, std::vector<int>({1, 2, 3, 4, 7, 8, 9, 10, 12, 13, 14, 15, 18, 19, 20, 23, 24, 27}));
    EXPECT_EQ(menu->curOptionsValid, menu->curOptions);
    EXPECT_EQ(menu->lastID, 27);
    // Seventeen actions with two columns make 34 texts; the reset row, the eighteenth entry, has
    // none.
    EXPECT_EQ(menu->grpBinds->get_length(), 34);
    EXPECT_EQ(menu->grpDisplay->get_length(), 4);
    // Up from the first entry wraps to the last, index 17 of 18. That is the reset row, which has
    // no column to mark, so the marker hides.
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(menu->curSelected, 17);
    EXPECT_FALSE(menu->selectSpr->visible);

    // Switching the device rebuilds the rows and moves the selection back to the first one, so the
    // index 17 cannot outlive a list that now has 13 entries.
    press(SDL_SCANCODE_LCTRL);
    EXPECT_FALSE(menu->onKeyboardMode);
    EXPECT_EQ(menu->curSelected, 0);
    EXPECT_EQ(menu->curOptions, std::vector<int>({1, 2, 3, 4, 7, 8, 9, 10, 12, 13, 14, 15, 27}));
    // The two lists part here: the reset row keeps its index 27 in the options list, but is
    // numbered 18 among the rows of this mode, as lastID also says.
    EXPECT_EQ(menu->curOptionsValid, std::vector<int>({1, 2, 3, 4, 7, 8, 9, 10, 12, 13, 14, 15, 18}));
    EXPECT_EQ(menu->lastID, 18);
    EXPECT_EQ(menu->grpBinds->get_length(), 24);
    EXPECT_TRUE(menu->selectSpr->visible);
}

// Scripts read a row as the list of its one to four values, and give rows to the text builders
// the same way.
TEST_F(ControlsMenuTest, RowsByName) {
    openMenu();
    const hx::Dynamic self(menu);
    const hx::Ref<hx::Array> rows(hx::Reflect::getProperty(self, "options").as<hx::Array>()); // a fresh list
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->get_length(), 28);
    EXPECT_EQ(rows->get(0).toString().str(), "[true,NOTES]");
    EXPECT_EQ(rows->get(1).toString().str(), "[true,Left,note_left,Note Left]");
    EXPECT_EQ(rows->get(16).toString().str(), "[false]");
    EXPECT_EQ(rows->get(27).toString().str(), "[true,Reset to Default Keys]");

    // Writing the property by name throws, and the rows stay as they were.
    EXPECT_THROW(hx::Reflect::setProperty(self, "options", hx::Dynamic(rows)), hx::Exception);
    EXPECT_EQ(menu->options.size(), 28u);

    auto* header = menu->grpDisplay->memberAt(0);
    const double y = header->y;
    // The arguments go in the order of the method: the text, the row as a list, and a number. The
    // header already stands in its place, so the call shows as a shift from there.
    const hx::Dynamic centred[] = {hx::Dynamic(header), rows->get(0), hx::Dynamic(0)};
    hx::callMember(self, "addCenteredText", centred);
    EXPECT_DOUBLE_EQ(header->y, y - 55);
    const hx::Dynamic notARow[] = {hx::Dynamic(header), hx::Dynamic(7), hx::Dynamic(0)};
    EXPECT_THROW(hx::callMember(self, "addCenteredText", notARow), hx::Exception) << "a row is a list";
}

TEST_F(ControlsMenuTest, TheFirstTenthOfASecondIgnoresInput) {
    // openMenu() would wait the delay out, so the page is opened directly.
    menu = openPage<ControlsSubState>();
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(menu->curSelected, 0);
    frames(6);
    press(SDL_SCANCODE_DOWN);
    // A result of 1 and not 2 shows that the early press was dropped, not kept until the delay was
    // over.
    EXPECT_EQ(menu->curSelected, 1);
}

TEST_F(ControlsMenuTest, KeyboardCapture) {
    openMenu();
    // A known pair to start from, since the cases below build on it.
    ClientPrefs::keyBinds->set("note_left", settings_test::codes({FlxKey::A, FlxKey::LEFT}));
    // The flag picks the column to rebind, and stored is the whole list expected afterwards, both
    // columns in order.
    struct Case {
        const char* what;
        bool alternative;
        std::function<void()> input;
        std::vector<int> stored;
    };
    // The cases run in order on one binding, so moving or removing one changes what the next
    // should expect. From {A, LEFT}, K replaces the first entry and ESCAPE the second; the cancel
    // changes nothing; BACKSPACE replaces ESCAPE; K in the second column leaves a single K; the
    // held delete then empties the list.
    const Case cases[] = {
        {"a key goes down", false, [&] { press(SDL_SCANCODE_K); }, {FlxKey::K, FlxKey::LEFT}},
        {"ESCAPE tapped", true, [&] { press(SDL_SCANCODE_ESCAPE); }, {FlxKey::K, FlxKey::ESCAPE}},
        {"ESCAPE held cancels", false,
         [&] {
             keyDown(SDL_SCANCODE_ESCAPE);
             frames(31);
             keyUp(SDL_SCANCODE_ESCAPE);
         },
         {FlxKey::K, FlxKey::ESCAPE}},
        {"BACKSPACE tapped", true, [&] { press(SDL_SCANCODE_BACKSPACE); }, {FlxKey::K, FlxKey::BACKSPACE}},
        {"the other column's key", true, [&] { press(SDL_SCANCODE_K); }, {FlxKey::K}},
        {"BACKSPACE held deletes", false,
         [&] {
             keyDown(SDL_SCANCODE_BACKSPACE);
             frames(31);
             keyUp(SDL_SCANCODE_BACKSPACE);
         },
         {}},
    };
    for (const Case& c : cases) {
        // The column stays where the last case left it, so RIGHT is pressed just when the case
        // needs the other one.
        if (menu->curAlt != c.alternative) press(SDL_SCANCODE_RIGHT);
        startBinding();
        c.input();
        EXPECT_FALSE(menu->binding) << c.what;
        EXPECT_EQ(keys("note_left"), c.stored) << c.what;
        frames(1);
    }
    // With nothing bound, both columns show the name that stands for code -1.
    EXPECT_EQ(bindText(0), backend::InputFormatter::getKeyName(-1));
    EXPECT_EQ(bindText(1), backend::InputFormatter::getKeyName(-1));
}

TEST_F(ControlsMenuTest, PadCaptureAndResetOfOneDevice) {
    openMenu();
    padAdded(0);
    padAdded(1);
    padPress(0, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    ASSERT_FALSE(menu->onKeyboardMode);
    // A marker in the keyboard list: it must still be J after the pad capture and after the pad
    // reset.
    ClientPrefs::keyBinds->set("note_left", settings_test::codes({FlxKey::J}));
    padDown(0, SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(menu->binding);
    padUp(0, SDL_CONTROLLER_BUTTON_A);
    // Keys bind nothing in pad mode; the trigger beats pad 0's button in the same frame.
    press(SDL_SCANCODE_K);
    EXPECT_TRUE(menu->binding);
    together({input_test::padButton(0, SDL_CONTROLLER_BUTTON_Y, true),
              input_test::padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767)});
    EXPECT_FALSE(menu->binding);
    EXPECT_EQ(buttons("note_left")[0], FlxGamepadInputID::RIGHT_TRIGGER);
    EXPECT_EQ(keys("note_left"), std::vector<int>({FlxKey::J}));
    // Both inputs go back to rest, so the presses that follow are read as fresh ones.
    together({input_test::padButton(0, SDL_CONTROLLER_BUTTON_Y, false),
              input_test::padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)});

    // Up from the first key row reaches the reset row.
    padPress(0, SDL_CONTROLLER_BUTTON_DPAD_UP);
    // Reading the count also clears it, which drops the sound of moving up before the reset is
    // counted.
    played("scrollMenu");
    padPress(0, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(played("scrollMenu"), 2);
    // Entry 12 is the last of the 13 pad rows, and the reset leaves the selection on it.
    EXPECT_EQ(menu->curSelected, 12);
    // The captured trigger is gone from the pad list, while the keyboard list keeps J: the reset
    // touches one device.
    EXPECT_NE(buttons("note_left")[0], FlxGamepadInputID::RIGHT_TRIGGER);
    EXPECT_EQ(keys("note_left"), std::vector<int>({FlxKey::J}));
}

} // namespace
