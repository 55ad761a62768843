// The option list page on the real settings pages and on a test page: the opening delay,
// toggles and resets, bounds, held sweeps with their sounds, choice rows, value texts, the
// graphics page's frame rate and preview, and key-binding rows.
#include "OptionsScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/InputFormatter.hpp"
#include "flixel/input/gamepad/FlxGamepadInputID.hpp"
#include "flixel/FlxG.hpp"
#include "options/GameplaySettingsSubState.hpp"
#include "options/GraphicsSettingsSubState.hpp"
#include "options/VisualsUISubState.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <gtest/gtest.h>

using backend::ClientPrefs;
using options::BaseOptionsMenu;
using options::Option;

namespace {

// A page with the rows no settings page builds: choices and a key binding.
class TestPage : public BaseOptionsMenu {
public:
    // The binding object is shared with the test, which can look into it after the page has
    // changed it.
    explicit TestPage(hx::Ref<hx::Anon> binding) {
        title = "Test";
        // The choices arrive after the row was built, so its default comes from the settings and
        // not from the first choice.
        addRow("Pause Music", "Choices", "pauseMusic", "string")->options =
            hx::Array::of(std::vector<hx::String>{"None", "Breakfast", "Tea Time"});
        // Index 2 is "Tea Time". It is set by hand because the row had no choices to search when
        // it was built.
        optionsArray.back()->curOption = 2;
        Option& key = *addRow("Key", "A binding", "downScroll", "keybind");
        // Both functions replace access to the setting, which is a bool and cannot hold a key.
        // They ask for the active device at the time of the call, so one row serves the keyboard
        // and the pad entry.
        key.getValue = [binding] {
            return binding->get(backend::Controls::instance->controllerMode ? "gamepad" : "keyboard");
        };
        key.setValue = [binding](const hx::Dynamic& value) {
            binding->set(backend::Controls::instance->controllerMode ? "gamepad" : "keyboard", value);
        };
        // Comes last, once the rows and their functions are in place.
        buildScreen();
    }
};

class OptionsPageTest : public options_test::OptionsScene {
protected:
    // Waits out the opening delay and throws away the sound of opening, so the sound counts in a
    // test start from zero.
    template <class Page> Page& openSettled() {
        auto page = openPage<Page>();
        frames(5);
        played("scrollMenu");
        return *page;
    }
    // The loop makes at most one step per row, so a name that is not on the page ends in a failed
    // assertion and not in an endless search. The sounds of the steps are dropped.
    void select(BaseOptionsMenu& page, const char* name) {
        for (size_t i = 0; i < page.optionsArray.size() && page.curOption->name != name; ++i)
            press(SDL_SCANCODE_DOWN);
        ASSERT_EQ(page.curOption->name, name);
        played("scrollMenu");
    }
};

TEST_F(OptionsPageTest, OpeningDelayThenToggleAndReset) {
    auto page = openPage<options::GameplaySettingsSubState>();
    // Opening a page plays this sound once by itself.
    EXPECT_EQ(played("scrollMenu"), 1);
    EXPECT_EQ(page->curOption->name, "Downscroll");
    EXPECT_EQ(page->optionsArray.size(), 14u);
    press(SDL_SCANCODE_RETURN);
    // The accept press came within the opening delay and changed nothing.
    EXPECT_FALSE(ClientPrefs::data->downScroll);
    // Up and down work at once; up on the first row wraps to the last.
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(page->curOption->name, "Sustains as One Note");
    press(SDL_SCANCODE_DOWN);
    // These frames, together with the presses before them, take the page past the delay, so the
    // same key now works.
    frames(2);
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(ClientPrefs::data->downScroll);
    // The box on screen has to follow the setting, here and after the reset.
    EXPECT_TRUE(page->checkboxGroup->memberAt(0)->daValue);
    played("cancelMenu");
    press(SDL_SCANCODE_R);
    EXPECT_FALSE(ClientPrefs::data->downScroll);
    EXPECT_FALSE(page->checkboxGroup->memberAt(0)->daValue);
    EXPECT_EQ(played("cancelMenu"), 1);
}

TEST_F(OptionsPageTest, ValueTextsAndAnIntAtItsMaximum) {
    auto& visuals = openSettled<options::VisualsUISubState>();
    EXPECT_EQ(visuals.optionsArray[0]->get_text(), "60%");
    press(SDL_SCANCODE_LEFT);
    // One tap takes a tenth off: 0.6, shown as 60%, becomes 0.5.
    EXPECT_EQ(ClientPrefs::data->splashAlpha, 0.5);
    EXPECT_EQ(visuals.optionsArray[0]->get_text(), "50%");
    press(SDL_SCANCODE_ESCAPE);

    auto& page = openSettled<options::GameplaySettingsSubState>();
    select(page, "Rating Offset");
    EXPECT_EQ(page.curOption->get_text(), "0ms");
    select(page, "Sick! Hit Window");
    int changes = 0;
    // Counts the calls, to show that a press at the bound is still reported.
    page.curOption->onChange = [&] { ++changes; };
    press(SDL_SCANCODE_RIGHT);
    // The value was already at its maximum of 45 and stays there, yet the change callback runs and
    // the sound plays.
    EXPECT_EQ(ClientPrefs::data->sickWindow, 45);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(played("scrollMenu"), 1);
}

TEST_F(OptionsPageTest, AHeldFloatSweepsSilentlyAndSoundsOnRelease) {
    ClientPrefs::data->safeFrames = 5;
    auto& page = openSettled<options::GameplaySettingsSubState>();
    select(page, "Safe Frames");
    harness->inject(input_test::keyDown(SDL_SCANCODE_RIGHT));
    // Frames of 0.1 s: the press steps once, the sweep starts once the hold passed half a second.
    struct Step {
        int frames;
        double value;
    };
    // The frame of the press steps 5 to 5.1, and five more frames only build up the hold. From
    // then on a frame adds 0.5: 5.6, then 7.1 after three more. Ten further frames would give
    // 12.1, but the bound stops at 10.
    const Step steps[] = {{1, 5.1}, {5, 5.1}, {1, 5.6}, {3, 7.1}, {10, 10}};
    for (const Step& s : steps) {
        frames(s.frames, 0.1);
        EXPECT_DOUBLE_EQ(ClientPrefs::data->safeFrames, s.value) << s.frames;
    }
    EXPECT_EQ(page.curOption->get_text(), "10");
    // This one sound belongs to the press; the sweep added none. Reading the count clears it, so
    // the next check sees the release alone.
    EXPECT_EQ(played("scrollMenu"), 1);
    keyUp(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(played("scrollMenu"), 1);
}

TEST_F(OptionsPageTest, ChoiceRowsStepOncePerPressAndReset) {
    // The key row is not used here, so an empty binding will do.
    auto& page = *openPage<TestPage>(hx::make<hx::Anon>());
    frames(5);
    // Brings the setting in line with the choice at index 2 that the page starts from.
    ClientPrefs::data->pauseMusic = "Tea Time";
    keyDown(SDL_SCANCODE_LEFT);
    frames(60);
    keyUp(SDL_SCANCODE_LEFT);
    // Sixty frames of holding moved one choice, from "Tea Time" to "Breakfast": choice rows do not
    // sweep.
    EXPECT_EQ(ClientPrefs::data->pauseMusic, "Breakfast");
    EXPECT_EQ(page.holdTime, 0);
    press(SDL_SCANCODE_RIGHT);
    press(SDL_SCANCODE_RIGHT);
    // Two steps right from "Breakfast" go to "Tea Time" and then wrap round to "None".
    EXPECT_EQ(ClientPrefs::data->pauseMusic, "None");
    // The row's default is the settings default, and the choice follows it.
    press(SDL_SCANCODE_R);
    EXPECT_EQ(ClientPrefs::data->pauseMusic, "Tea Time");
    EXPECT_EQ(page.curOption->curOption, 2);
}

TEST_F(OptionsPageTest, GraphicsFramerateAndPreview) {
    // Fixes both rates before the page opens, so that one step has a known result.
    flixel::FlxG::set_updateFramerate(60);
    flixel::FlxG::set_drawFramerate(60);
    auto& page = openSettled<options::GraphicsSettingsSubState>();
    // Members are drawn in order, so second place puts the preview behind the rows. The size check
    // turns a short list into a failed comparison instead of a read past the end.
    EXPECT_EQ(page.members.size() > 1 ? page.members[1] : nullptr, page.boyfriend.get());
    EXPECT_FALSE(page.boyfriend->visible);
    press(SDL_SCANCODE_DOWN);
    // The preview shows while the antialiasing row is selected and hides again on the next row.
    EXPECT_TRUE(page.boyfriend->visible);
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(ClientPrefs::data->antialiasing);
    // Turning the setting off reaches objects that are already on the page, not just ones made
    // later.
    EXPECT_FALSE(page.bg->antialiasing);
    EXPECT_FALSE(page.descBox->antialiasing);
    EXPECT_FALSE(page.boyfriend->antialiasing);
    press(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(page.boyfriend->visible);

    select(page, "Framerate");
    // The default depends on the display, so it is compared with the function and not with a
    // number.
    EXPECT_EQ(page.curOption->defaultValue, hx::Dynamic(ClientPrefs::displayFramerate()));
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(flixel::FlxG::get_updateFramerate(), 61);
    EXPECT_EQ(flixel::FlxG::get_drawFramerate(), 61);
    EXPECT_EQ(page.curOption->get_text(), "61 FPS");
    // Checked in both directions: the update and the draw rate have to move together going down as
    // well as up.
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(flixel::FlxG::get_updateFramerate(), 60);
    EXPECT_EQ(flixel::FlxG::get_drawFramerate(), 60);
}

class KeybindRowTest : public OptionsPageTest {
protected:
    // The two entries start with different names, so a test can tell which device was changed.
    // They are filled before the page opens, as building the rows may already read them. The key
    // row is the second one, hence the press of DOWN.
    TestPage& openKeyRow() {
        binding = hx::make<hx::Anon>();
        binding->set("keyboard", hx::String("A"));
        binding->set("gamepad", hx::String("X"));
        page = openPage<TestPage>(binding);
        frames(5);
        press(SDL_SCANCODE_DOWN);
        return *page;
    }
    // Return is released after the capture has begun, so the release reaches the page in binding
    // mode; the first test checks that it binds nothing.
    void startRebinding() {
        keyDown(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(page->bindingKey);
        keyUp(SDL_SCANCODE_RETURN);
    }
    // Reads the selected row, so the key row has to stay selected.
    hx::String shown() const { return page->curOption->get_text(); }
    hx::Ref<hx::Anon> binding;
    hx::Ref<TestPage> page;
};

TEST_F(KeybindRowTest, TapsBindEscapeAndBackspaceHoldsCancelAndDelete) {
    openKeyRow();
    EXPECT_EQ(shown(), "A");
    startRebinding();
    // The release of the accept key bound nothing.
    EXPECT_TRUE(page->bindingKey);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(page->bindingKey);
    EXPECT_EQ(binding->get("keyboard"), hx::Dynamic(hx::String("ESCAPE")));
    // The new name is kept in two places, through the row's setter and in the row's own keys.
    EXPECT_EQ(page->curOption->keys->get("keyboard"), hx::Dynamic(hx::String("ESCAPE")));

    startRebinding();
    keyDown(SDL_SCANCODE_BACKSPACE);
    frames(15);
    // One counter: switching to ESCAPE keeps counting, so this is a cancel.
    together({input_test::keyUp(SDL_SCANCODE_BACKSPACE), input_test::keyDown(SDL_SCANCODE_ESCAPE)});
    // Neither part is as long as the 35-frame hold further down; together they are. If the change
    // of key restarted the count, the page would still be binding here.
    frames(20);
    EXPECT_FALSE(page->bindingKey);
    EXPECT_EQ(binding->get("keyboard"), hx::Dynamic(hx::String("ESCAPE")));
    keyUp(SDL_SCANCODE_ESCAPE);

    startRebinding();
    keyDown(SDL_SCANCODE_BACKSPACE);
    frames(35);
    EXPECT_FALSE(page->bindingKey);
    EXPECT_EQ(binding->get("keyboard"), hx::Dynamic(hx::String("NONE")));
    // The delete empties the entry of the active device and leaves the pad's "X".
    EXPECT_EQ(binding->get("gamepad"), hx::Dynamic(hx::String("X")));
    EXPECT_EQ(shown(), backend::InputFormatter::getKeyName(-1));
    keyUp(SDL_SCANCODE_BACKSPACE);
}

TEST_F(KeybindRowTest, PadModeBindsATriggerOverButtonsAndResetsToNone) {
    openKeyRow();
    padAdded(0);
    padAdded(1);
    // The press of A both makes the pad the active device and starts the capture. Its release must
    // not be taken as the tap that binds.
    auto startOnPad = [&] {
        padDown(0, SDL_CONTROLLER_BUTTON_A);
        ASSERT_TRUE(page->bindingKey);
        padUp(0, SDL_CONTROLLER_BUTTON_A);
    };
    startOnPad();
    EXPECT_TRUE(backend::Controls::instance->controllerMode);
    // B pressed binds nothing, its tap binds it.
    padDown(0, SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(page->bindingKey);
    padUp(0, SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(page->bindingKey);
    EXPECT_EQ(binding->get("gamepad"), hx::Dynamic(hx::String("B")));

    // A trigger beats the other pad's button in the same frame.
    startOnPad();
    together({input_test::padButton(0, SDL_CONTROLLER_BUTTON_Y, true),
              input_test::padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767)});
    EXPECT_EQ(binding->get("gamepad"), hx::Dynamic(hx::String("LEFT_TRIGGER")));
    // The keyboard entry is untouched by both pad captures.
    EXPECT_EQ(binding->get("keyboard"), hx::Dynamic(hx::String("A")));
    // The button and the trigger return to rest, so the reset is pressed with nothing else held.
    together({input_test::padButton(0, SDL_CONTROLLER_BUTTON_Y, false),
              input_test::padAxis(1, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0)});

    // The pad's reset empties the pad entry only.
    padPress(0, SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(binding->get("gamepad"), hx::Dynamic(hx::String("NONE")));
    EXPECT_EQ(binding->get("keyboard"), hx::Dynamic(hx::String("A")));
    EXPECT_EQ(shown(), backend::InputFormatter::getGamepadName(-1));
}

TEST_F(KeybindRowTest, LongNamesAreSqueezed) {
    openKeyRow();
    page->updateBind("A VERY LONG KEY NAME INDEED");
    objects::AttachedText& text = *page->curOption->child;
    // The long name is scaled down horizontally to the widest a binding may be, within two pixels.
    EXPECT_LT(text.scaleX, 1);
    EXPECT_NEAR(text.get_width(), BaseOptionsMenu::MAX_KEYBIND_WIDTH, 2);
    page->updateBind("A");
    // A short name returns to full scale; the squeeze of the name before it does not stay.
    EXPECT_EQ(page->curOption->child->scaleX, 1);
    // Still one text for each of the two rows: updating a binding must not leave the old text in
    // the group.
    EXPECT_EQ(page->grpTexts->get_length(), 2);
}

} // namespace
