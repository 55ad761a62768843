// The options hub: wrap-around, BACK over ACCEPT, the silent "Note Colors" row, the save on
// entry and on every sub-state close (read from the slot file), the save on a window close,
// and a restart that reads the saved settings back into a fresh record.
#include "OptionsScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "options/ControlsSubState.hpp"
#include "options/GameplaySettingsSubState.hpp"
#include "options/OptionsState.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <gtest/gtest.h>

using backend::ClientPrefs;
using options::OptionsState;

namespace {

// What a fresh start reads from the main slot file.
hx::Dynamic savedField(const char* name) {
    auto slot = hx::make<flixel::FlxSave>();
    slot->bind("vandro", "QUIB26/QUIB26");
    return slot->data->get(name);
}

class OptionsStateTest : public options_test::OptionsScene {
protected:
    OptionsState& openHub() {
        hub = hx::make<OptionsState>();
        startWith(hub);
        // The fade-in is a sub-state; the hub takes input once it has closed.
        while (hub->get_subState()) frames(1);
        played("scrollMenu");
        return *hub;
    }
    void TearDown() override {
        OptionsState::curSelected = 0;
        OptionsState::onPlayState = false;
        hub = nullptr;
        OptionsScene::TearDown();
    }
    hx::Ref<OptionsState> hub;
};

TEST_F(OptionsStateTest, SelectionWrapsAndIsKeptForTheNextVisit) {
    openHub();
    EXPECT_EQ(hub->options.size(), 6u);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(OptionsState::curSelected, 5);
    EXPECT_EQ(hub->grpOptions->memberAt(5)->alpha, 1);
    EXPECT_EQ(hub->selectorLeft->x, hub->grpOptions->memberAt(5)->x - 63);
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(OptionsState::curSelected, 0);
    EXPECT_EQ(played("scrollMenu"), 2);
    // "Note Colors" does nothing, silently.
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(hub->get_subState());
    EXPECT_EQ(played("scrollMenu") + played("confirmMenu") + played("cancelMenu"), 0);

    press(SDL_SCANCODE_UP);
    auto again = hx::make<OptionsState>();
    startWith(again);
    EXPECT_EQ(OptionsState::curSelected, 5);
    EXPECT_EQ(again->grpOptions->memberAt(5)->alpha, 1);
}

TEST_F(OptionsStateTest, SavesOnEntryAndOnEveryClose) {
    ClientPrefs::data->noteOffset = 37;
    openHub();
    EXPECT_EQ(savedField("noteOffset"), hx::Dynamic(37));

    OptionsState::curSelected = 5;
    press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(hub->get_subState());
    frames(5);
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(ClientPrefs::data->downScroll);
    EXPECT_EQ(savedField("downScroll"), hx::Dynamic(false));
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(hub->get_subState());
    EXPECT_EQ(savedField("downScroll"), hx::Dynamic(true));

    // The controls menu saves both binding maps with it.
    OptionsState::curSelected = 1;
    hub->changeSelection(0);
    press(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(hub->get_subState());
    ClientPrefs::keyBinds->get("reset").as<hx::Array>()->set(0, flixel::FlxKey::T);
    frames(8);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(hub->get_subState());
    const hx::Dynamic keyboard = settings_test::controlsSlot()->data->get("keyboard");
    EXPECT_EQ(settings_test::codesOf(keyboard.as<hx::StringMap>()->get("reset")),
              std::vector<int>({flixel::FlxKey::T}));
}

TEST_F(OptionsStateTest, BackWinsOverAcceptAndLeavesForTheMenu) {
    openHub();
    OptionsState::curSelected = 5;
    together({input_test::keyDown(SDL_SCANCODE_ESCAPE), input_test::keyDown(SDL_SCANCODE_RETURN)});
    EXPECT_FALSE(hub->get_subState() && dynamic_cast<options::GameplaySettingsSubState*>(hub->get_subState().get()));
    EXPECT_EQ(played("cancelMenu"), 1);
}

TEST_F(OptionsStateTest, AWindowCloseSavesWhatChanged) {
    openHub();
    ClientPrefs::data->ratingOffset = -12;
    harness->inject(lime::EventType::Quit);
    harness->run(1);
    EXPECT_EQ(savedField("ratingOffset"), hx::Dynamic(-12));
}

TEST_F(OptionsStateTest, ARestartReadsTheSavedValuesBack) {
    openHub();
    ClientPrefs::data->framerate = 144;
    ClientPrefs::data->downScroll = true;
    ClientPrefs::data->noteOffset = 20;
    ClientPrefs::saveSettings();

    ClientPrefs::data = hx::make<backend::SaveVariables>();
    ClientPrefs::loadPrefs();
    EXPECT_EQ(ClientPrefs::data->framerate, 144);
    EXPECT_EQ(flixel::FlxG::get_drawFramerate(), 144);
    EXPECT_TRUE(ClientPrefs::data->downScroll);
    EXPECT_EQ(ClientPrefs::data->noteOffset, 20);
    ClientPrefs::applyFramerate(60);
}

} // namespace
