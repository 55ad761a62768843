// The pause menu over a stand-in play state: its lists, selection, Skip Time, the difficulty
// switch and its error, the texts' tweens, the pause track and the ways out.
#include "OverlayScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/CustomFadeTransition.hpp"
#include "backend/Difficulty.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "substates/PauseSubState.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <gtest/gtest.h>

using states::PlayState;
using substates::PauseSubState;

namespace {

// Reads the list on display, which is the main one or the difficulties depending on where the menu
// is. Plain strings make a failed comparison readable.
std::vector<std::string> itemsOf(const PauseSubState& menu) {
    std::vector<std::string> out;
    for (const hx::Dynamic& item : menu.menuItems->items)
        out.emplace_back(item.asString().view());
    return out;
}

class PauseTest : public overlay_test::OverlayScene {
protected:
    // Builds a new menu on each call, so changes to the statics or the play state made beforehand
    // show in its lists. An earlier menu has to be closed first.
    PauseSubState& openMenu() {
        menu = hx::make<PauseSubState>();
        open(menu);
        return *menu;
    }
    hx::Ref<PauseSubState> menu;
};

TEST_F(PauseTest, ListsFollowTheDifficultiesAndChartingMode) {
    start();
    EXPECT_EQ(itemsOf(openMenu()),
              (std::vector<std::string>{"Resume", "Restart Song", "Change Difficulty", "Options", "Exit to menu"}));
    // Three difficulties plus the BACK entry, which comes last at index 3.
    EXPECT_EQ(menu->difficultyChoices->get_length(), 4);
    EXPECT_EQ(menu->difficultyChoices->get(3).asString(), "BACK");
    EXPECT_EQ(menu->grpMenuShit->get_length(), 5);
    // The frame after close() lets the play state drop the menu before the next one is opened.
    menu->close();
    frames(1);

    // With a single difficulty there is nothing to change to, so that entry goes, while charting
    // mode adds its own. During the countdown Skip Time is left out, and it appears at index 3
    // once startingSong is false.
    backend::Difficulty::list = {"Normal"};
    PlayState::chartingMode = true;
    play->startingSong = true;
    EXPECT_EQ(itemsOf(openMenu()),
              (std::vector<std::string>{"Resume", "Restart Song", "Leave Charting Mode", "End Song",
                                        "Toggle Practice Mode", "Toggle Botplay", "Options", "Exit to menu"}));
    menu->close();
    frames(1);
    play->startingSong = false;
    EXPECT_EQ(itemsOf(openMenu())[3], "Skip Time");
    EXPECT_TRUE(menu->skipTimeText);
}

TEST_F(PauseTest, SelectionWrapsAndBackResumesFromTheDifficultyList) {
    start();
    openMenu();
    // Up from index 0 wraps to 4, the last of five entries, and down wraps back to 0.
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(menu->curSelected, 4);
    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(menu->curSelected, 0);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(menu->menuItems, menu->difficultyChoices);
    EXPECT_EQ(menu->grpMenuShit->get_length(), 4);

    // Accepting BACK rebuilds the main list with the first entry selected.
    for (int i = 0; i < 3; ++i)
        press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(menu->menuItems, menu->menuItemsOG);
    EXPECT_EQ(menu->curSelected, 0);

    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    // Unlike accepting BACK, the back key in the difficulty list does not return to the main list:
    // it closes the menu and resumes, with one closeSubState in the log.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(play->log, std::vector<std::string>{"closeSubState"});
    EXPECT_FALSE(play->get_subState());
}

// The pad is added a frame early so that it is known before the menu opens.
TEST_F(PauseTest, APadAcceptWaitsOutTheFirstTenthOfASecond) {
    start();
    harness->inject(input_test::padAdded(1, "Xbox 360 Controller"));
    frames(1);
    openMenu();
    // This is the menu's second frame, about 0.03 s after opening, so the button is ignored and
    // the menu stays.
    harness->inject(input_test::padButton(1, SDL_CONTROLLER_BUTTON_A, true));
    frames(1);
    harness->inject(input_test::padButton(1, SDL_CONTROLLER_BUTTON_A, false));
    frames(1);
    EXPECT_TRUE(play->get_subState());
    frames(6);
    // Now in the tenth frame, about 0.17 s after opening, the same button is accepted.
    harness->inject(input_test::padButton(1, SDL_CONTROLLER_BUTTON_A, true));
    frames(1);
    EXPECT_EQ(play->log, std::vector<std::string>{"closeSubState"});
}

// Return is pressed in the second frame, as early as the pad button that is ignored, yet it closes
// the menu: the wait is for pads only.
TEST_F(PauseTest, AKeyboardAcceptCountsAtOnce) {
    start();
    openMenu();
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(play->log, std::vector<std::string>{"closeSubState"});
}

TEST_F(PauseTest, ExitToMenuEndsTheRunWithTheMenuMusic) {
    PlayState::deathCounter = 4;
    PlayState::changedDifficulty = true;
    start();
    // Given a value other than zero so that the reset to 0 on leaving can be seen.
    flixel::FlxG::camera->set_followLerp(1);
    openMenu();
    for (int i = 0; i < 4; ++i)
        press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(PlayState::deathCounter, 0);
    EXPECT_FALSE(PlayState::changedDifficulty);
    EXPECT_EQ(flixel::FlxG::camera->followLerp, 0);
    ASSERT_TRUE(flixel::FlxG::sound->music);
    EXPECT_TRUE(flixel::FlxG::sound->music->get_playing());
}

TEST_F(PauseTest, TextsSlideIntoTheRightCorner) {
    start();
    openMenu();
    // 1.5 s, enough for the tweens to finish.
    frames(90);
    std::vector<double> ys;
    for (flixel::FlxBasic* member : menu->members) {
        auto* text = dynamic_cast<flixel::FlxText*>(member);
        // Leaves out members that are not texts and texts that are hidden or not fully faded in,
        // such as the error text that waits for a failed load.
        if (!text || !text->visible || text->alpha < 1) continue;
        // The right edge is checked, not x, so texts of different widths all end 20 pixels from
        // the side.
        EXPECT_DOUBLE_EQ(text->x + text->get_width(), flixel::FlxG::width - 20) << text->get_text().view();
        ys.push_back(text->y);
    }
    // Three texts, 32 pixels apart, starting 20 from the top.
    EXPECT_EQ(ys, (std::vector<double>{20, 52, 84}));
}

TEST_F(PauseTest, SkipTimeStepsWrapsAndRuns) {
    PlayState::chartingMode = true;
    start();
    playMusic();
    const double length = flixel::FlxG::sound->music->get_length();
    // The held key below may reach 1000 + 11250 ms plus a tolerance of 751, about 13 s. A shorter
    // track would wrap on the way and spoil the result.
    ASSERT_GT(length, 15000);
    backend::Conductor::songPosition = 0;
    openMenu();
    for (int i = 0; i < 3; ++i)
        press(SDL_SCANCODE_DOWN);
    ASSERT_EQ(itemsOf(*menu)[menu->curSelected], "Skip Time");
    EXPECT_TRUE(menu->skipTimeText->visible);
    // One step back from 0 wraps to a second before the end. The step forward then lands on the
    // full length, which counts as 0 again.
    press(SDL_SCANCODE_LEFT);
    EXPECT_DOUBLE_EQ(menu->curTime, length - 1000);
    press(SDL_SCANCODE_RIGHT);
    EXPECT_DOUBLE_EQ(menu->curTime, 0);

    // Held for 0.75 s: one second for the press, then 45 s a second after the first half second.
    keyDown(SDL_SCANCODE_RIGHT);
    // With the frame run by keyDown this makes 45 frames, or 0.75 s. The tolerance below is one
    // frame of running, 750 ms, plus 1.
    frames(44);
    keyUp(SDL_SCANCODE_RIGHT);
    EXPECT_NEAR(menu->curTime, 1000 + 45000 * (0.75 - 0.5), 45000.0 / 60 + 1);

    // Accepting a later time moves the song there and closes the menu.
    const double chosen = menu->curTime;
    press(SDL_SCANCODE_RETURN);
    // The notes before the new time are cleared first, then the song is moved, and the menu closes
    // last. The log holds whole milliseconds, so the chosen time is cut the same way.
    EXPECT_EQ(play->log, (std::vector<std::string>{"clearNotesBefore " + std::to_string(int(chosen)),
                                                   "setSongTime " + std::to_string(int(chosen)), "closeSubState"}));
}

// The chosen time starts out as the song's position. Accepting it unchanged must neither clear
// notes nor set the time, so the log holds only the closing.
TEST_F(PauseTest, SkipTimeAtTheSongTimeOnlyResumes) {
    PlayState::chartingMode = true;
    start();
    playMusic();
    backend::Conductor::songPosition = 3000;
    openMenu();
    for (int i = 0; i < 3; ++i) press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(menu->curTime, 3000);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(play->log, std::vector<std::string>{"closeSubState"});
}

TEST_F(PauseTest, EarlierSkipTimeRestartsAtThatTimeWithoutAFade) {
    PlayState::chartingMode = true;
    start();
    playMusic();
    backend::Conductor::songPosition = 5000;
    openMenu();
    for (int i = 0; i < 3; ++i)
        press(SDL_SCANCODE_DOWN);
    // One step back from 5000 gives 4000. A time already played is reached by restarting the song
    // from there, not by moving it.
    press(SDL_SCANCODE_LEFT);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(PlayState::startOnTime, 4000);
    EXPECT_TRUE(play->paused);
    // A single frame is enough for the state to be replaced, which leaves no room for a fade.
    frames(1);
    EXPECT_NE(harness->state(), play.get());
}

TEST_F(PauseTest, RestartFadesWithoutResumingAndSilencesBothVocals) {
    start();
    openMenu();
    // Both volumes are raised first, so the zeros below must come from the restart.
    play->vocals->set_volume(1);
    play->opponentVocals->set_volume(1);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(play->paused);
    EXPECT_EQ(play->vocals->get_volume(), 0);
    EXPECT_EQ(play->opponentVocals->get_volume(), 0);
    EXPECT_TRUE(hx::Dynamic(play->get_subState()).is<backend::CustomFadeTransition>());
    // An empty log means closeSubState was not called: the song did not resume under the fade.
    EXPECT_TRUE(play->log.empty());
}

TEST_F(PauseTest, DifficultyChangeLoadsTheChartOrShowsWhyNot) {
    start();
    openMenu();
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_DOWN);
    press(SDL_SCANCODE_RETURN);
    // Kept to show that a failed load leaves the chart record, and with it the current difficulty,
    // as they were.
    const hx::Ref<hx::Anon> before = PlayState::SONG;
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(menu->missingText->visible);
    EXPECT_TRUE(menu->missingTextBG->visible);
    EXPECT_EQ(menu->missingText->get_text(), "ERROR WHILE LOADING CHART:\nMissing file: test-song/test-song-easy.json");
    EXPECT_EQ(PlayState::SONG, before);
    EXPECT_EQ(PlayState::storyDifficulty, 1);
    // Any move of the selection hides the error. This one goes from Easy to Normal, and the next
    // reaches Hard.
    press(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(menu->missingText->visible);
    press(SDL_SCANCODE_DOWN);

    // The file is put in place only now, with the menu already open, so the chart is looked up
    // when the entry is accepted. The song name Test Song becomes test-song in the path, and Hard
    // adds the suffix.
    tree->copy("tests/fixtures/charts/current-layout.json", "assets/shared/data/test-song/test-song-hard.json");
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(PlayState::storyDifficulty, 2);
    EXPECT_NE(PlayState::SONG, before);
    EXPECT_TRUE(PlayState::changedDifficulty);
    EXPECT_TRUE(hx::Dynamic(play->get_subState()).is<backend::CustomFadeTransition>());
}

TEST_F(PauseTest, PauseTrackChoiceAndRamp) {
    struct Case {
        const char* songName;
        const char* setting;
        const char* track;
    };
    // The song's own choice comes before the setting, and its NONE means silence. A setting of
    // None silences the menu even if the song names a track.
    const Case cases[] = {{nullptr, "Tea Time", "tea-time"},
                          {"Quiet Loop", "Tea Time", "quiet-loop"},
                          {"NONE", "Tea Time", nullptr},
                          {"Quiet Loop", "None", nullptr}};
    // Only asked for its track name and not opened, so no play state is needed yet.
    auto probe = hx::make<PauseSubState>();
    for (const Case& c : cases) {
        PauseSubState::songName = c.songName ? hx::String(c.songName) : hx::String();
        backend::ClientPrefs::data->pauseMusic = c.setting;
        const hx::String track = probe->getPauseSong();
        EXPECT_EQ(track.isNull() ? std::string("none") : std::string(track.view()), c.track ? c.track : "none");
    }
    PauseSubState::songName = nullptr;
    backend::ClientPrefs::data->pauseMusic = "Tea Time";
    start();
    openMenu();
    // 100 frames of 0.1 s are 10 s, in which the volume climbs to 0.1, or 0.01 a second. The
    // tolerance of 0.002 is worth two of these frames.
    frames(100, 0.1);
    EXPECT_NEAR(menu->pauseMusic->get_volume(), 0.1, 0.002);
    EXPECT_GT(menu->pauseMusic->get_length(), 0);
}

} // namespace
