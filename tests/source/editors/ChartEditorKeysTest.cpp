// The chart editor's key table in its order, the keyboard blocking of the panel's widgets, the
// playback rate, and the status text.
#include "ChartEditorDriver.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/AttachedSprite.hpp"
#include "states/PlayState.hpp"

#include <gtest/gtest.h>

namespace chart_editor_test {
namespace {

using backend::ClientPrefs;
using backend::Conductor;
using flixel::FlxG;
using states::editors::ChartingState;

class ChartEditorKeys : public ChartEditorDriver {
protected:
    void SetUp() override {
        ChartEditorDriver::SetUp();
        // The volume keys as start-up would hand them over, and what the editor does to them.
        ClientPrefs::getSetupVolumeKeys = [] {
            // The lists must not be empty, since the setter below takes an empty "up" list to mean
            // that the keys are off.
            auto one = [] { return hx::make<hx::Array>(std::vector<hx::Dynamic>{1}); };
            return ClientPrefs::VolumeKeys{one(), one(), one()};
        };
        ClientPrefs::setSoundVolumeKeys = [this](const ClientPrefs::VolumeKeys& k) {
            volumeKeysOn = k.up && k.up->get_length() > 0;
        };
    }
    // The hooks are cleared after the base has torn the editor down. The setter captures this
    // fixture, so it must not outlive the test.
    void TearDown() override {
        ChartEditorDriver::TearDown();
        ClientPrefs::getSetupVolumeKeys = nullptr;
        ClientPrefs::setSoundVolumeKeys = nullptr;
    }
    double instTime() const { return FlxG::sound->music->get_time(); }

    bool volumeKeysOn = true;
};

TEST_F(ChartEditorKeys, TabWrapsWithinTheFirstThreePages) {
    ChartingState& e = openFixture();
    struct Case {
        int from;
        bool shift;
        int to;
    };
    // Moving on from page 2 or later gives page 0, and moving back from page 0 gives page 2. Page
    // 4 lies outside the cycle: TAB takes it to 0, but SHIFT+TAB just steps back to 3.
    for (const Case& c : {Case{0, false, 1}, Case{2, false, 0}, Case{0, true, 2}, Case{4, false, 0}, Case{4, true, 3}}) {
        e.UI_box->set_selected_tab(c.from);
        if (c.shift) tap(SDL_SCANCODE_TAB, {SDL_SCANCODE_LSHIFT});
        else tap(SDL_SCANCODE_TAB);
        EXPECT_EQ(e.UI_box->get_selected_tab(), c.to) << "from " << c.from << (c.shift ? " with SHIFT" : "");
    }
}

// A target outside the four sections isn't reduced modulo the count: it lands on the last section
// when a single step goes below 0, and on section 0 in the other cases here.
TEST_F(ChartEditorKeys, SectionKeysWrapAtBothEnds) {
    openFixture();
    tap(SDL_SCANCODE_A);
    EXPECT_EQ(ChartingState::curSec, 3); // from section 0 to the last
    tap(SDL_SCANCODE_D);
    EXPECT_EQ(ChartingState::curSec, 0); // past the end
    tap(SDL_SCANCODE_D, {SDL_SCANCODE_LSHIFT});
    EXPECT_EQ(ChartingState::curSec, 0); // four on from 0 is past the end too
    tap(SDL_SCANCODE_D);
    tap(SDL_SCANCODE_D);
    EXPECT_EQ(ChartingState::curSec, 2);
    tap(SDL_SCANCODE_A, {SDL_SCANCODE_LSHIFT});
    EXPECT_EQ(ChartingState::curSec, 0); // 2 − 4 is no section
    EXPECT_DOUBLE_EQ(instTime(), 0);
}

TEST_F(ChartEditorKeys, ZoomSnapAndTheUndoThatKeepsNoHistory) {
    ChartingState& e = openFixture();
    tap(SDL_SCANCODE_Z);
    EXPECT_EQ(e.curZoom, 1);
    EXPECT_EQ(e.zoomTxt->get_text(), hx::String("Zoom: 2 / 1"));
    tap(SDL_SCANCODE_X);
    tap(SDL_SCANCODE_X);
    EXPECT_EQ(e.curZoom, 3);
    const auto before = notes(0).items;
    // With CTRL held, Z must not zoom out as it does alone, and the notes stay as they were.
    tap(SDL_SCANCODE_Z, {SDL_SCANCODE_LCTRL});
    EXPECT_EQ(e.curZoom, 3);
    EXPECT_EQ(notes(0).items, before);

    // RIGHT moves the snap from 16 to 20, which is index 4. Four presses of LEFT then reach index
    // 0, and the fifth wraps to index 10, the snap of 192.
    tap(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(ChartingState::quantization, 20);
    EXPECT_EQ(e.quant->animation->get_frameIndex(), 4);
    for (int i = 0; i < 5; ++i)
        tap(SDL_SCANCODE_LEFT);
    EXPECT_EQ(ChartingState::curQuant, 10); // below 0 wraps to the last
    EXPECT_EQ(ChartingState::quantization, 192);
}

TEST_F(ChartEditorKeys, RateStepsClampsAndResetsWithAlt) {
    ChartingState& e = openFixture();
    tap(SDL_SCANCODE_RIGHTBRACKET);
    EXPECT_NEAR(e.playbackSpeed, 1.01, 1e-9);
    // With SHIFT the rate changes in every frame the key is held, not once a press. 300 frames of
    // 0.01 would take 1.01 to 4.01, so the limit of 3 is reached, and both tracks must take it as
    // their pitch.
    keyDown(SDL_SCANCODE_LSHIFT);
    keyDown(SDL_SCANCODE_RIGHTBRACKET);
    frames(300); // every frame while held with SHIFT
    keyUp(SDL_SCANCODE_RIGHTBRACKET);
    keyUp(SDL_SCANCODE_LSHIFT);
    frames(1);
    EXPECT_DOUBLE_EQ(e.playbackSpeed, 3);
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_pitch(), 3);
    EXPECT_DOUBLE_EQ(e.vocals->get_pitch(), 3);
    tap(SDL_SCANCODE_LEFTBRACKET, {SDL_SCANCODE_LALT});
    EXPECT_DOUBLE_EQ(e.playbackSpeed, 1);
    // 60 steps down from 1 would give 0.4, so the lower limit of 0.5 shows.
    for (int i = 0; i < 60; ++i)
        tap(SDL_SCANCODE_LEFTBRACKET);
    EXPECT_DOUBLE_EQ(e.playbackSpeed, 0.5);
}

TEST_F(ChartEditorKeys, ScrollingByWheelAndHeldKeys) {
    ChartingState& e = openFixture();
    wheel(1); // back past the song's start: held at 0 in the same frame
    EXPECT_DOUBLE_EQ(instTime(), 0);
    EXPECT_FALSE(FlxG::sound->music->get_playing());
    // A notch moves 0.8 of a step, so two notches forward make 2 * 100 * 0.8 = 160 ms. Negative
    // steps go forward in the song.
    wheel(-2);
    EXPECT_NEAR(instTime(), 2 * Conductor::stepCrochet * 0.8, 1);

    struct Case {
        std::vector<SDL_Scancode> held;
        double factor;
    };
    // A held key moves 700 ms per second, 70 ms in the one frame of 0.1 s. SHIFT makes that 280 ms
    // and CTRL 17.5 ms, so the positions are 1070, 1280 and 1017.5.
    for (const Case& c : {Case{{}, 1}, Case{{SDL_SCANCODE_LSHIFT}, 4}, Case{{SDL_SCANCODE_LCTRL}, 0.25}}) {
        FlxG::sound->music->set_time(1000);
        for (SDL_Scancode h : c.held)
            keyDown(h);
        keyDown(SDL_SCANCODE_S);
        frames(1, 0.1);
        keyUp(SDL_SCANCODE_S);
        for (SDL_Scancode h : c.held)
            keyUp(h);
        frames(1);
        EXPECT_NEAR(instTime(), 1000 + 70 * c.factor, 1) << "factor " << c.factor;
    }
    // UP and DOWN snap to the next step of the snap, the vocals left where they were.
    FlxG::sound->music->set_time(1030);
    // The vocals are put far from the music, so a resync by the snap keys would show. At a snap of
    // 16 the lines are 100 ms apart, so DOWN takes 1030 to 1100.
    e.vocals->set_time(500);
    tap(SDL_SCANCODE_DOWN);
    EXPECT_NEAR(instTime(), 1100, 1);
    EXPECT_NEAR(e.vocals->get_time(), 500, 1);
}

TEST_F(ChartEditorKeys, SustainKeysRoundUpTheStep) {
    auto chart = fixtureChart();
    // The step isn't a whole number here, which makes the rounding visible. E gives 0 + 93.75,
    // rounded up to 94. Q gives 94 - 93.75 = 0.25, rounded up to 1. The next Q would go below 0
    // and stops there.
    chart->set("bpm", 160); // one step: 93.75 ms
    states::PlayState::SONG = chart;
    ChartingState& e = openFixture();
    e.curSelectedNote = notes(0).get(0).as<hx::Array>();
    tap(SDL_SCANCODE_E);
    EXPECT_DOUBLE_EQ(e.curSelectedNote->get(2).asFloat(), 94);
    tap(SDL_SCANCODE_Q);
    EXPECT_DOUBLE_EQ(e.curSelectedNote->get(2).asFloat(), 1);
    tap(SDL_SCANCODE_Q);
    EXPECT_DOUBLE_EQ(e.curSelectedNote->get(2).asFloat(), 0);
}

// While a text field has the focus, play, section and scroll keys do nothing and the volume keys
// are off, yet the rate keys still work. ENTER gives up the focus without starting the play state,
// and the volume keys are back a frame later.
TEST_F(ChartEditorKeys, AFocusedFieldTakesTheKeysButNotTheRateKeys) {
    ChartingState& e = openFixture();
    e.UI_songTitle->set_hasFocus(true);
    tap(SDL_SCANCODE_SPACE);
    tap(SDL_SCANCODE_D);
    keyDown(SDL_SCANCODE_S);
    frames(3);
    keyUp(SDL_SCANCODE_S);
    frames(1);
    EXPECT_FALSE(FlxG::sound->music->get_playing());
    EXPECT_EQ(ChartingState::curSec, 0);
    EXPECT_DOUBLE_EQ(instTime(), 0);
    EXPECT_FALSE(volumeKeysOn);
    tap(SDL_SCANCODE_RIGHTBRACKET);
    EXPECT_NEAR(e.playbackSpeed, 1.01, 1e-9);
    tap(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(e.UI_songTitle->get_hasFocus());
    EXPECT_EQ(FlxG::game->get_state(), &e); // ENTER only took the focus
    frames(1);
    EXPECT_TRUE(volumeKeysOn);

    // A stepper's field blocks the same way.
    e.stepperSusLength->text_field->set_hasFocus(true);
    tap(SDL_SCANCODE_D);
    EXPECT_EQ(ChartingState::curSec, 0);
    EXPECT_FALSE(volumeKeysOn);
    e.stepperSusLength->text_field->set_hasFocus(false);
}

TEST_F(ChartEditorKeys, AnOpenListTakesTheKeysAndLeavesTheVolumeKeys) {
    ChartingState& e = openFixture();
    e.UI_box->set_selected_tab(0);
    frames(1);
    // The click goes 5 px inside the header, on page 0 where the list is shown. An open list
    // blocks the editor's keys like a focused field, but it doesn't turn the volume keys off.
    clickScreen(e.stageDropDown->header->x + 5, e.stageDropDown->header->y + 5);
    ASSERT_TRUE(e.stageDropDown->isOpen());
    tap(SDL_SCANCODE_D);
    EXPECT_EQ(ChartingState::curSec, 0);
    EXPECT_TRUE(volumeKeysOn);
}

TEST_F(ChartEditorKeys, SpacePlaysAndPausesEveryTrack) {
    ChartingState& e = openFixture();
    tap(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    EXPECT_TRUE(e.vocals->get_playing());
    tap(SDL_SCANCODE_SPACE);
    EXPECT_FALSE(FlxG::sound->music->get_playing());
    EXPECT_FALSE(e.vocals->get_playing());
}

TEST_F(ChartEditorKeys, StatusTextShowsTimesBeatStepAndSnap) {
    ChartingState& e = openFixture();
    FlxG::sound->music->set_time(2500);
    frames(2); // the beat is the base state's, from the frame before
    const double length = FlxG::sound->music->get_length();
    // At 400 ms a beat, 2500 ms is beat 6.25 and step 25, and lies between 1600 and 3200, in the
    // section of index 1. The length is rounded to hundredths of a second: 12345 ms would show as
    // 12.35.
    const hx::String expected = hx::String("2.5 / ") + hx::String(hx::formatNumber(std::round(length / 10) / 100)) +
                                "\nSection: 1\n\nBeat: 6.25\n\nStep: 25\n\nBeat Snap: 16th";
    EXPECT_EQ(e.bpmTxt->get_text().str(), expected.str());
}

} // namespace
} // namespace chart_editor_test
