// The gameplay changers over a stand-in play state: rows, selection, held values, the Scroll
// Type link, checkboxes, reset, the opening delay and the save on leaving; and the rows alone.
#include "OverlayScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "substates/GameplayChangersSubstate.hpp"

#include <gtest/gtest.h>

using substates::GameplayChangersSubstate;
using substates::GameplayOption;

namespace {

// Reads the live settings map, so a test can tell the stored value from the text on the row.
hx::Dynamic setting(const char* key) {
    return backend::ClientPrefs::data->gameplaySettings->get(key);
}

class ChangersTest : public overlay_test::OverlayScene {
protected:
    // The menu ignores keys for a short time after opening. The default of six frames, on top of
    // the one run by open(), waits that out; a test of the delay itself passes 0.
    GameplayChangersSubstate& openMenu(int settle = 6) {
        start();
        menu = hx::make<GameplayChangersSubstate>();
        open(menu);
        frames(settle);
        return *menu;
    }
    // Relies on the selection wrapping to reach rows above the current one. The name must match a
    // row exactly, or the loop does not end.
    void select(const char* name) {
        while (menu->curOption->name != name)
            press(SDL_SCANCODE_DOWN);
    }
    hx::String valueText() const { return menu->curOption->get_text(); }
    hx::Ref<GameplayChangersSubstate> menu;
};

// The key is checked as absent first, so its later value of false can only come from opening the
// menu. The eight rows split into three checkboxes and five value texts.
TEST_F(ChangersTest, SelectionWrapsAndOpeningAddsMissingKeys) {
    EXPECT_FALSE(backend::ClientPrefs::data->gameplaySettings->exists("botplay"));
    openMenu();
    EXPECT_EQ(setting("botplay"), hx::Dynamic(false));
    EXPECT_EQ(menu->optionsArray.size(), 8u);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(menu->curOption->name, "Botplay");
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(menu->curOption->name, "Scroll Type");
    EXPECT_EQ(menu->checkboxGroup->get_length(), 3);
    EXPECT_EQ(menu->grpTexts->get_length(), 5);
}

// The scroll type decides both the upper bound and the format of the speed. As a multiplier it
// stops at 3 and reads 3X; as a constant it may go on to 3.05 and loses the X.
TEST_F(ChangersTest, ScrollSpeedFollowsScrollType) {
    backend::ClientPrefs::data->gameplaySettings->set("scrollspeed", 3.0);
    openMenu();
    select("Scroll Speed");
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(setting("scrollspeed"), hx::Dynamic(3.0));
    EXPECT_EQ(valueText(), "3X");
    select("Scroll Type");
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(setting("scrolltype"), hx::Dynamic(hx::String("constant")));
    EXPECT_EQ(menu->getOptionByName("Scroll Speed")->get_text(), "3");
    select("Scroll Speed");
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(setting("scrollspeed"), hx::Dynamic(3.05));
    EXPECT_EQ(valueText(), "3.05");

    // Written straight into the map, past the multiplier's bound of 3. Switching the type back
    // must pull the stored 5 down to 3 and restore the X.
    backend::ClientPrefs::data->gameplaySettings->set("scrollspeed", 5.0);
    select("Scroll Type");
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(setting("scrollspeed"), hx::Dynamic(3));
    EXPECT_EQ(menu->getOptionByName("Scroll Speed")->get_text(), "3X");
}

TEST_F(ChangersTest, HeldValuesRunAfterHalfASecondAndStayInBounds) {
    openMenu();
    select("Playback Rate");
    // The press itself counts as one step, from 1 to 1.05, in the frame the key goes down.
    keyDown(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(setting("songspeed"), hx::Dynamic(1.05));
    // 26 frames are held by now, about 0.43 s, so the value must not have moved again.
    frames(25);
    EXPECT_EQ(setting("songspeed"), hx::Dynamic(1.05));
    frames(30);
    const double running = menu->holdValue;
    EXPECT_GT(running, 1.05);
    // After 56 frames, about 0.93 s, the value has run for 0.43 s at one unit a second: 1.05 +
    // 0.43 is about 1.48. The tolerance is worth three frames.
    EXPECT_NEAR(running, 1.05 + (56.0 / 60 - 0.5), 0.05);
    const double stored = setting("songspeed").asFloat();
    // The stored value is the running one taken up to the next step of 0.05, so about 1.48 is
    // stored as 1.5. The small extra term allows for floating-point error.
    EXPECT_GT(stored, running);
    EXPECT_LE(stored - running, 0.05 + 1e-9);
    keyUp(SDL_SCANCODE_RIGHT);

    // Held down to the bound, the running value stops there and the stored one is the step above;
    // a press then reaches the bound.
    select("Health Gain Multiplier");
    keyDown(SDL_SCANCODE_LEFT);
    frames(120);
    keyUp(SDL_SCANCODE_LEFT);
    EXPECT_EQ(menu->holdValue, 0);
    EXPECT_EQ(setting("healthgain").asFloat(), 0.1);
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(setting("healthgain").asFloat(), 0);
    select("Health Loss Multiplier");
    // Starts right at the lower bound of this row, which is 0.5 and not 0, so the press must leave
    // the value alone.
    backend::ClientPrefs::data->gameplaySettings->set("healthloss", 0.5);
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(setting("healthloss").asFloat(), 0.5);
}

// With no settling frames the first R falls into the opening delay and the 2 survives. The second
// R, pressed later, must reset everything.
TEST_F(ChangersTest, SwitchesResetAndTheOpeningDelay) {
    openMenu(0);
    backend::ClientPrefs::data->gameplaySettings->set("healthgain", 2);
    press(SDL_SCANCODE_R);
    EXPECT_EQ(setting("healthgain"), hx::Dynamic(2));
    frames(5);
    select("Botplay");
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(setting("botplay"), hx::Dynamic(true));
    // Checkboxes are counted apart from the other rows: Botplay is the last of the eight rows but
    // has index 2 among the three boxes.
    EXPECT_TRUE(menu->checkboxGroup->memberAt(2)->daValue);

    // Type and speed are both moved away from their defaults, so the reset has to restore the
    // multiplier format as well as the number. Otherwise Scroll Speed would not read 1X below.
    backend::ClientPrefs::data->gameplaySettings->set("scrolltype", hx::String("constant"));
    backend::ClientPrefs::data->gameplaySettings->set("scrollspeed", 5.5);
    press(SDL_SCANCODE_R);
    EXPECT_EQ(setting("botplay"), hx::Dynamic(false));
    EXPECT_EQ(setting("scrolltype"), hx::Dynamic(hx::String("multiplicative")));
    for (const char* name : {"Scroll Speed", "Playback Rate", "Health Gain Multiplier", "Health Loss Multiplier"})
        EXPECT_EQ(menu->getOptionByName(name)->get_text(), "1X") << name;
    EXPECT_FALSE(menu->checkboxGroup->memberAt(2)->daValue);
}

TEST_F(ChangersTest, LeavingSavesTheValuesWithTheirKinds) {
    ASSERT_TRUE(flixel::FlxG::save->bind("changers", "QUIB26/tests"));
    // This key belongs to no row. It must be saved along with the others and stay an Int.
    backend::ClientPrefs::data->gameplaySettings->set("count", 3);
    openMenu();
    select("Playback Rate");
    press(SDL_SCANCODE_RIGHT);
    keyDown(SDL_SCANCODE_ESCAPE);
    // BACK ends the frame's keys: the held right arrow changes nothing after the save.
    EXPECT_EQ(setting("songspeed"), hx::Dynamic(1.05));
    keyUp(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(play->get_subState());

    // A second save object bound to the same slot reads what was written, not the map still held
    // in memory.
    auto slot = hx::make<flixel::FlxSave>();
    ASSERT_TRUE(slot->bind("changers", "QUIB26/tests"));
    const hx::Dynamic saved = slot->data->get("gameplaySettings");
    // Accepts the settings as a map or as a plain object. Int is asked before Float, so a whole
    // number is not reported as a Float even if it would pass for one.
    auto kind = [&](const char* key) {
        const auto* map = saved.as<hx::StringMap>();
        const hx::Dynamic v = map ? map->get(key) : hx::Reflect::field(saved, key);
        return v.isBool() ? "Bool" : v.isInt() ? "Int" : v.isFloat() ? "Float" : v.isString() ? "String" : "?";
    };
    EXPECT_STREQ(kind("songspeed"), "Float");
    EXPECT_STREQ(kind("count"), "Int");
    EXPECT_STREQ(kind("botplay"), "Bool");
    EXPECT_STREQ(kind("scrolltype"), "String");
    // Empties the slot so that the next run does not start with these values.
    flixel::FlxG::save->erase();
}

// Rows are built here without a menu: the constructor alone writes a missing key's default into
// the settings.
TEST_F(ChangersTest, RowDefaultsAndTypes) {
    auto percent = hx::make<GameplayOption>("P", "p_key", "percent");
    EXPECT_EQ(setting("p_key"), hx::Dynamic(1));
    EXPECT_EQ(percent->displayFormat, "%v%");
    EXPECT_EQ(percent->changeValue, hx::Dynamic(0.01));
    EXPECT_EQ(percent->decimals, 2);
    EXPECT_EQ(percent->scrollSpeed, 0.5);

    // Without a default a string row takes its first choice, and with an empty list of choices an
    // empty string.
    auto choices = hx::make<GameplayOption>("S", "s_key", "string", hx::Dynamic(),
                                            hx::Array::of(std::vector<hx::String>{"x", "y"}));
    EXPECT_EQ(setting("s_key"), hx::Dynamic(hx::String("x")));
    auto empty = hx::make<GameplayOption>("E", "e_key", "string", hx::Dynamic(), hx::make<hx::Array>());
    EXPECT_EQ(setting("e_key"), hx::Dynamic(hx::String("")));

    // A value already stored wins over the default passed in: 7 stays, not 2.
    backend::ClientPrefs::data->gameplaySettings->set("kept", 7);
    hx::make<GameplayOption>("K", "kept", "int", 2);
    EXPECT_EQ(setting("kept"), hx::Dynamic(7));

    struct Case {
        const char* passed;
        const char* read;
    };
    // Short and long aliases are read as the full type name whatever their case and outer spaces.
    // A full name keeps its spelling, so Float stays Float, and an unknown word falls back to
    // bool.
    const Case types[] = {
        {"INTEGER ", "int"}, {"fl", "float"}, {"Float", "Float"}, {"str", "string"}, {"what", "bool"}};
    for (const Case& c : types)
        EXPECT_EQ(hx::make<GameplayOption>("T", "t_key", c.passed, 0)->get_type(), c.read) << c.passed;
    // An alias without a default takes its full type's fallback.
    hx::make<GameplayOption>("A", "a_key", "fl");
    EXPECT_EQ(setting("a_key"), hx::Dynamic(0));
    EXPECT_TRUE(hx::make<GameplayOption>("B", "b_key")->get_text().isNull());

    // Whole numbers lose their decimal point, and the floating-point noise of 0.1 + 0.2 is rounded
    // away.
    EXPECT_EQ(GameplayOption::valueText(1.0), "1");
    EXPECT_EQ(GameplayOption::valueText(1.05), "1.05");
    EXPECT_EQ(GameplayOption::valueText(0.1 + 0.2), "0.3");
}

} // namespace
