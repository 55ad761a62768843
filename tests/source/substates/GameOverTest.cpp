// The game-over screen over a stand-in play state: where the dead character stands, the
// camera, the order of the script calls, confirm and leaving.
#include "OverlayScene.hpp"

#include "backend/Conductor.hpp"
#include "backend/CustomFadeTransition.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Anon.hpp"
#include "substates/GameOverSubstate.hpp"

#include <gtest/gtest.h>

using flixel::FlxG;
using substates::GameOverSubstate;

namespace {

// Every test goes through die(), which keeps the screen in a member so that it can still be read
// after the play state has dropped it.
class GameOverTest : public overlay_test::OverlayScene {
protected:
    void SetUp() override {
        OverlayScene::SetUp();
        using character_test::Anim;
        writeCharacter("bf", {{"idle"}}, R"("position": [10, 20], "camera_position": [0, 0])");
        // firstDeath has to be long enough to reach frame 12, because the camera test steps frame
        // by frame until it gets there. The position offsets differ from those of bf, so a swapped
        // or forgotten offset shows in the result.
        writeCharacter("bf-dead", {{"firstDeath", 14}, {"deathLoop", 2, "[0, 0]", true}, {"deathConfirm", 3}},
                       R"("position": [30, 50], "camera_position": [5, 7])");
    }
    // The order matters: the live character and the scroll are set before the screen is built,
    // since the dead character's place is worked out from both. open() has already run one frame
    // when this returns.
    GameOverSubstate& die(bool withBoyfriend = true) {
        start();
        if (withBoyfriend) play->boyfriend = hx::make<objects::Character>(100, 200, "bf", true);
        FlxG::camera->scroll->set(40, 40);
        screen = hx::make<GameOverSubstate>();
        open(screen);
        return *screen;
    }
    std::string animation() const { return std::string(screen->boyfriend->animation->get_curAnim()->name.view()); }
    // The log without the per-frame calls.
    std::vector<std::string> events() const {
        // The prefix onUpdate also matches onUpdatePost, so both per-frame calls drop out and only
        // the one-time entries remain, in order.
        std::vector<std::string> out;
        for (const std::string& entry : play->log)
            if (!entry.starts_with("onUpdate")) out.push_back(entry);
        return out;
    }
    hx::Ref<GameOverSubstate> screen;
};

// Follows an undisturbed death from the placement through the camera follow to the loop animation.
TEST_F(GameOverTest, DeadCharacterTakesTheLiveOnesPlaceAndTheCameraFollowsFromFrame12) {
    die();
    EXPECT_EQ(GameOverSubstate::instance, screen.get());
    // Where the live one was seen (scroll 40, 40), shifted by the two files' position offsets.
    EXPECT_EQ(screen->boyfriend->x, 100 - 40 + 30 - 10);
    // The sums give x = 80 and y = 190. The scroll is taken off because the camera is back at 0, 0
    // afterwards, which keeps the character at the same spot on the screen.
    EXPECT_EQ(screen->boyfriend->y, 200 - 40 + 50 - 20);
    EXPECT_EQ(FlxG::camera->scroll->x, 0);
    EXPECT_EQ(FlxG::camera->scroll->y, 0);
    EXPECT_EQ(animation(), "firstDeath");
    EXPECT_EQ(backend::Conductor::songPosition, 0);

    // The target is checked before each step, so a camera that began to follow at any frame below
    // 12 would fail here.
    while (screen->boyfriend->animation->get_curAnim()->get_curFrame() < 12) {
        EXPECT_FALSE(FlxG::camera->target);
        frames(1);
    }
    EXPECT_EQ(FlxG::camera->target, screen->camFollow);
    EXPECT_DOUBLE_EQ(FlxG::camera->followLerp, 0.6);

    // The frame the first death ends starts the loop music; the next one the loop animation.
    while (!screen->startedDeath)
        frames(1);
    EXPECT_EQ(animation(), "firstDeath");
    EXPECT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing());
    frames(1);
    EXPECT_EQ(animation(), "deathLoop");
}

// Neither the scroll of 40 nor the 30, 50 offset of bf-dead shows in the result when there is no
// live character to replace.
TEST_F(GameOverTest, WithoutABoyfriendTheDeadOneStandsAtTheOrigin) {
    die(false);
    EXPECT_EQ(screen->boyfriend->x, 0);
    EXPECT_EQ(screen->boyfriend->y, 0);
}

TEST_F(GameOverTest, ScriptsHearEveryStepInOrderAndConfirmOnce) {
    die();
    frames(2);
    // The variable is set before the start call, so a script handling onGameOverStart can already
    // read inGameOver.
    EXPECT_EQ(play->log[0], "set inGameOver true");
    EXPECT_EQ(play->log[1], "onGameOverStart");
    EXPECT_TRUE(play->log[2].starts_with("onUpdate "));
    EXPECT_TRUE(play->log[3].starts_with("onUpdatePost "));

    keyDown(SDL_SCANCODE_RETURN);
    // keyDown runs exactly one frame, so the last three entries belong to it: the confirm call
    // falls between the update and its post call.
    const size_t n = play->log.size();
    EXPECT_TRUE(play->log[n - 3].starts_with("onUpdate "));
    EXPECT_EQ(play->log[n - 2], "onGameOverConfirm true");
    EXPECT_TRUE(play->log[n - 1].starts_with("onUpdatePost "));
    EXPECT_EQ(animation(), "deathConfirm");
    keyUp(SDL_SCANCODE_RETURN);
    // A second press after the confirm must add nothing, which is why the filtered log still holds
    // a single onGameOverConfirm.
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(events(), (std::vector<std::string>{"set inGameOver true", "onGameOverStart", "onGameOverConfirm true"}));

    // Confirmed during the first death: no loop music, no camera follow afterwards.
    frames(60);
    EXPECT_FALSE(screen->startedDeath);
    EXPECT_FALSE(FlxG::camera->target);

    // 0.7 s, then the 2 s black fade, then the reload through the state fade.
    frames(120);
    // From the confirm on, 1 + 2 + 60 + 120 = 183 frames have run, about 3.05 s, which is past the
    // 2.7 s of delay and fade.
    EXPECT_TRUE(hx::Dynamic(play->get_subState()).is<backend::CustomFadeTransition>());
    EXPECT_EQ(GameOverSubstate::instance, nullptr);
}

TEST_F(GameOverTest, BackLeavesForTheMenusWithTheMenuMusic) {
    // A count other than zero is needed beforehand, or the reset on leaving could not be seen.
    states::PlayState::deathCounter = 3;
    die();
    keyDown(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(states::PlayState::deathCounter, 0);
    EXPECT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing());
    const size_t n = play->log.size();
    EXPECT_EQ(play->log[n - 2], "onGameOverConfirm false");
    EXPECT_TRUE(play->log[n - 1].starts_with("onUpdatePost "));
}

// The screen is closed while its confirm delay is still running. The 240 frames are 4 s, longer
// than the 2.7 s to the reload, so a timer or fade that outlived the screen would have replaced
// the state by then.
TEST_F(GameOverTest, AGoneScreenNeverRestartsTheSong) {
    die();
    press(SDL_SCANCODE_RETURN);
    play->closeSubState();
    frames(1);
    EXPECT_EQ(GameOverSubstate::instance, nullptr);
    frames(240);
    EXPECT_EQ(harness->state(), play.get());
    EXPECT_FALSE(play->get_subState());
}

TEST_F(GameOverTest, TheVoiceLineStageStartsTheLoopQuieter) {
    // Every number from 1 to VOICE_LINES gets a file, so the test does not depend on which line is
    // chosen. The folder name is also the prefix of each file name.
    for (int n = 1; n <= GameOverSubstate::VOICE_LINES; ++n) {
        const std::string folder = GameOverSubstate::VOICE_LINE_FOLDER;
        tree->copy("assets/shared/sounds/dialogue.ogg",
                   "assets/shared/sounds/" + folder + "/" + folder + "-" + std::to_string(n) + ".ogg");
    }
    // The stage goes into the chart record before die(), so it is in place when the screen is
    // built.
    states::PlayState::SONG->set("stage", hx::String(GameOverSubstate::VOICE_LINE_STAGE));
    die();
    while (!screen->startedDeath)
        frames(1);
    EXPECT_TRUE(screen->playingDeathSound);
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), 0.2);
}

// Covers three kinds of blank: only spaces, an empty string and, for the loop sound, a key that is
// not there. The value " custom" keeps its leading space, so blanks are recognised without
// trimming what is stored.
TEST_F(GameOverTest, ChartValuesReplaceTheDefaultsUnlessBlank) {
    states::PlayState::SONG = hx::make<hx::Anon>(
        std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"gameOverChar", hx::String("   ")},
                                                                   {"gameOverSound", hx::String(" custom")},
                                                                   {"gameOverEnd", hx::String("")}});
    GameOverSubstate::resetVariables();
    EXPECT_EQ(GameOverSubstate::characterName, "bf-dead");
    EXPECT_EQ(GameOverSubstate::deathSoundName, " custom");
    EXPECT_EQ(GameOverSubstate::loopSoundName, "gameOver");
    EXPECT_EQ(GameOverSubstate::endSoundName, "gameOverEnd");
}

} // namespace
