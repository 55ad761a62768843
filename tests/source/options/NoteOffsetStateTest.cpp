// The delay and combo calibration: delay taps, holds, bounds and reset; the mode switch of
// each device; the beat pulse; combo steps and a mouse drag; the music on the way out.
#include "OptionsScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "options/NoteOffsetState.hpp"
#include "options/OptionsState.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_mouse.h>
#include <gtest/gtest.h>

using backend::ClientPrefs;
using options::NoteOffsetState;

namespace {

// Builds a mouse event at a screen position. The left button is filled in for moves as well, so
// one helper serves a whole drag: move, press, move, release.
lime::Event mouse(lime::EventType type, int x, int y) {
    lime::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = SDL_BUTTON_LEFT;
    return e;
}

class NoteOffsetTest : public options_test::OptionsScene {
protected:
    // Settings a test wants the screen to start from must be written before this call: the delay
    // test stores 20 first and then expects one tap to give 21.
    NoteOffsetState& openCalibration() {
        state = hx::make<NoteOffsetState>();
        startWith(state);
        frames(40);
        return *state;
    }
    // The screen opens in combo mode, so one press of Return leads to the delay mode.
    void toDelayMode() {
        press(SDL_SCANCODE_RETURN);
        ASSERT_FALSE(state->onComboMenu);
    }
    // The flag is static and would carry over from the music test into the next one. The state is
    // let go before the base class takes the scene down.
    void TearDown() override {
        options::OptionsState::onPlayState = false;
        state = nullptr;
        OptionsScene::TearDown();
    }
    hx::Ref<NoteOffsetState> state;
};

TEST_F(NoteOffsetTest, DelayTapsHoldsBoundsAndReset) {
    ClientPrefs::data->noteOffset = 20;
    openCalibration();
    toDelayMode();
    // The two modes swap their objects: the delay text appears as the rating goes.
    EXPECT_TRUE(state->timeTxt->visible);
    EXPECT_FALSE(state->rating->visible);
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(ClientPrefs::data->noteOffset, 21);
    EXPECT_EQ(state->timeTxt->get_text(), "Current offset: 21 ms");

    // Held for 1.5 s in frames of 0.1 s: nothing for half a second, then 100 ms per second.
    harness->inject(input_test::keyDown(SDL_SCANCODE_RIGHT));
    frames(15, 0.1);
    keyUp(SDL_SCANCODE_RIGHT);
    // The press itself makes 21 into 22. Ten of the fifteen frames lie past the first half second
    // and add 10 ms each, hence 100.
    EXPECT_EQ(ClientPrefs::data->noteOffset, 22 + 100);

    together({input_test::keyDown(SDL_SCANCODE_LSHIFT), input_test::keyDown(SDL_SCANCODE_RIGHT)});
    frames(14, 0.1);
    together({input_test::keyUp(SDL_SCANCODE_RIGHT), input_test::keyUp(SDL_SCANCODE_LSHIFT)});
    // Shift leaves the first step at 1 and triples the sweep: 300 where the plain hold gave 100,
    // so 122 becomes 423.
    EXPECT_EQ(ClientPrefs::data->noteOffset, 122 + 1 + 300);

    // One below the upper bound: the press reaches 500, and two seconds of holding must not go
    // past it.
    ClientPrefs::data->noteOffset = 499;
    harness->inject(input_test::keyDown(SDL_SCANCODE_RIGHT));
    frames(20, 0.1);
    keyUp(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(ClientPrefs::data->noteOffset, 500);
    // The bar's own value stops at the bound too, not just the stored one.
    EXPECT_EQ(state->barPercent, 500);

    press(SDL_SCANCODE_R);
    EXPECT_EQ(ClientPrefs::data->noteOffset, 0);
    EXPECT_EQ(state->timeTxt->get_text(), "Current offset: 0 ms");

    // The text shows the stored value.
    state->barPercent = 12.6;
    // 12.6 is rounded to 13 on its way into the setting, and the text is made from the 13.
    state->updateNoteDelay();
    EXPECT_EQ(ClientPrefs::data->noteOffset, 13);
    EXPECT_EQ(state->timeTxt->get_text(), "Current offset: 13 ms");
}

TEST_F(NoteOffsetTest, EachDeviceSwitchesModesWithItsOwnButton) {
    openCalibration();
    // With the keyboard in use the hint names ACCEPT; the pad's hint further down names START.
    EXPECT_EQ(state->changeModeText->get_text(), "< COMBO OFFSET (PRESS ACCEPT TO SWITCH) >");
    padAdded(0);
    // X is used just to make the pad the active device: the mode stays, while the pad's pointer
    // takes the place of the mouse cursor and the hint changes.
    padPress(0, SDL_CONTROLLER_BUTTON_X);
    EXPECT_TRUE(backend::Controls::instance->controllerMode);
    EXPECT_TRUE(state->controllerPointer->visible);
    EXPECT_FALSE(flixel::FlxG::mouse->visible);
    EXPECT_EQ(state->changeModeText->get_text(), "< COMBO OFFSET (PRESS START TO SWITCH) >");
    // The button that accepts in the other menus does not switch modes here.
    padPress(0, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(state->onComboMenu);
    padPress(0, SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(state->onComboMenu);
    // The pointer belongs to the combo mode, so it goes although the pad is still the active
    // device.
    EXPECT_FALSE(state->controllerPointer->visible);
    EXPECT_EQ(state->changeModeText->get_text(), "< NOTE/BEAT DELAY (PRESS START TO SWITCH) >");
}

TEST_F(NoteOffsetTest, TheBeatPulseOnEveryFourthBeat) {
    openCalibration();
    // The beat follows the music's real clock; held still, a slow machine starts no new pulse.
    flixel::FlxG::sound->music->pause();
    // The beat is set by hand and beatHit() called directly, so no music timing is involved. Beats
    // 2 and 6 pulse, both two past a multiple of four; beat 7 does not.
    state->curBeat = 2;
    state->beatHit();
    // These values are read before another frame runs, while the zoom and the text are still at
    // the start of their movement.
    EXPECT_DOUBLE_EQ(flixel::FlxG::camera->zoom, 1.15);
    EXPECT_EQ(state->beatText->alpha, 1);
    EXPECT_EQ(state->beatText->y, 320);
    EXPECT_EQ(state->beatText->velocity->y, -150);
    // Holding on to the first tween lets the test ask it later whether it still runs.
    const hx::Ref<flixel::FlxTween> first = state->zoomTween;
    ASSERT_TRUE(first);
    state->curBeat = 6;
    state->beatHit();
    EXPECT_NE(state->zoomTween.get(), first.get());
    // A new pulse must stop the one before it, or two tweens would write the camera's zoom at
    // once.
    EXPECT_FALSE(first->get_active());
    state->curBeat = 7;
    state->beatHit();
    // Long enough for the pulse of beat 6 to end. The zoom is then back at 1, and both tween
    // fields are empty again.
    frames(70);
    EXPECT_NEAR(flixel::FlxG::camera->zoom, 1, 1e-6);
    EXPECT_FALSE(state->zoomTween);
    EXPECT_FALSE(state->beatTween);
}

TEST_F(NoteOffsetTest, ComboStepsAndDrags) {
    // One entry where four are read: a missing one counts as 0, so a short list from the settings
    // works.
    ClientPrefs::data->comboOffset = hx::Array::of(std::vector<int>{5});
    openCalibration();
    EXPECT_EQ(NoteOffsetState::comboValue(3), 0);
    const double ratingY = state->rating->y;
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(NoteOffsetState::comboValue(1), 1);
    // The stored value grows upwards while screen y grows downwards, so +1 moves the rating to y -
    // 1.
    EXPECT_EQ(state->rating->y, ratingY - 1);
    // The list grew just as far as the entry that was written, from one to two.
    EXPECT_EQ(ClientPrefs::data->comboOffset->get_length(), 2);
    together({input_test::keyDown(SDL_SCANCODE_LSHIFT), input_test::keyDown(SDL_SCANCODE_W)});
    together({input_test::keyUp(SDL_SCANCODE_LSHIFT), input_test::keyUp(SDL_SCANCODE_W)});
    // Shift makes the step 10. W changes entry 3, which was missing and so started from 0.
    EXPECT_EQ(NoteOffsetState::comboValue(3), 10);
    // The arrows and the letter keys work on different pairs of values, so both can step in one
    // frame: 5 becomes 4 in entry 0, and 0 becomes -1 in entry 2.
    together({input_test::keyDown(SDL_SCANCODE_LEFT), input_test::keyDown(SDL_SCANCODE_A)});
    together({input_test::keyUp(SDL_SCANCODE_LEFT), input_test::keyUp(SDL_SCANCODE_A)});
    EXPECT_EQ(NoteOffsetState::comboValue(0), 4);
    EXPECT_EQ(NoteOffsetState::comboValue(2), -1);
    EXPECT_EQ(state->dumbTexts->memberAt(1)->get_text(), "[4, 1]");

    // Dragging the rating 25 right and 10 down.
    const int x = static_cast<int>(state->rating->x + 5);
    // A point five pixels inside the rating's top left corner.
    const int y = static_cast<int>(state->rating->y + 5);
    // The pointer is brought over the rating in a frame of its own before the button goes down.
    together({mouse(lime::EventType::MouseMove, x, y)});
    together({mouse(lime::EventType::MouseDown, x, y)});
    ASSERT_TRUE(state->holdingObjectType.has_value());
    // The optional tells apart nothing held, when it is empty, and the rating held, when it
    // contains false. Testing it for a value is therefore not the same as testing the value.
    EXPECT_FALSE(*state->holdingObjectType);
    together({mouse(lime::EventType::MouseMove, x + 25, y + 10)});
    together({mouse(lime::EventType::MouseUp, x + 25, y + 10)});
    EXPECT_EQ(NoteOffsetState::comboValue(0), 4 + 25);
    // Dragging down lowers the vertical value: 1 - 10 gives -9, while 25 to the right makes 4 into
    // 29.
    EXPECT_EQ(NoteOffsetState::comboValue(1), 1 - 10);
    EXPECT_FALSE(state->holdingObjectType.has_value());

    // A press on empty space drags nothing.
    together({mouse(lime::EventType::MouseDown, 5, 700)});
    together({mouse(lime::EventType::MouseMove, 50, 650)});
    EXPECT_FALSE(state->holdingObjectType.has_value());
    together({mouse(lime::EventType::MouseUp, 50, 650)});

    press(SDL_SCANCODE_R);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(NoteOffsetState::comboValue(i), 0);
}

TEST_F(NoteOffsetTest, TheMusicOnTheWayOut) {
    // Gives the breakfast case a file to load under that name; the audio is a copy of another
    // track.
    tree->copy("assets/shared/music/tea-time.ogg", "assets/shared/music/breakfast.ogg");
    struct Case {
        bool fromSong;
        const char* pauseMusic;
        const char* expected; // null: silenced
    };
    // Away from a song the menu music returns whatever the pause music is. From a song the chosen
    // pause music plays, with "Breakfast" leading to the file breakfast; "None" silences the
    // music.
    const Case cases[] = {{false, "Breakfast", "freakyMenu"}, {true, "Breakfast", "breakfast"}, {true, "None", nullptr}};
    for (const Case& c : cases) {
        options::OptionsState::onPlayState = c.fromSong;
        ClientPrefs::data->pauseMusic = c.pauseMusic;
        openCalibration();
        press(SDL_SCANCODE_ESCAPE);
        const hx::Ref<flixel::FlxSound>& music = flixel::FlxG::sound->music;
        // Even in the silent case a music object must exist: it is turned down to volume 0, not
        // removed.
        ASSERT_TRUE(music) << c.pauseMusic;
        // Compares the sound objects themselves, so it relies on Paths::music() handing out the
        // same object for the same name.
        if (c.expected) EXPECT_EQ(music->sound().get(), backend::Paths::music(c.expected).get()) << c.expected;
        else EXPECT_EQ(music->get_volume(), 0);
    }
}

} // namespace
