// The song picker over the shipped weeks: selection, gated songs, score display, the exit
// sequence into the play state and a chart that does not load.
#include "MenuScene.hpp"

#include "Misc.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Std.hpp"
#include "states/FreeplayState.hpp"
#include "states/MainQUIB.hpp"
#include "states/PlayState.hpp"

namespace {

using flixel::FlxG;
using states::FreeplayState;

class FreeplayTest : public menus_test::MenuScene {
protected:
    // The returned reference belongs to the running state. After a switch the tests ask
    // current<>() again, which gives null when a state of another type is running.
    FreeplayState& open() {
        start(hx::make<FreeplayState>());
        // The picker takes input once its fade-in has closed.
        settle();
        return *current<FreeplayState>();
    }
    static std::vector<std::string> names(const FreeplayState& picker) {
        std::vector<std::string> list;
        for (const auto& entry : picker.songs) list.emplace_back(hx::Std::string(entry->get("SN")).view());
        return list;
    }
    // A sprite without a current animation gives an empty name, so a comparison fails cleanly
    // instead of reading through null.
    static std::string animOf(const flixel::FlxSprite& sprite) {
        const auto& anim = sprite.animation->get_curAnim();
        return anim ? std::string(anim->name.view()) : "";
    }
};

TEST_F(FreeplayTest, ListsTheShippedSongsWithTheGatedOnesOnlyOnceUnlocked) {
    EXPECT_EQ(names(open()), (std::vector<std::string>{"gorblefake", "dotted-line"}));
    // The first game is dropped and the flags are set before the second open(), because the list
    // of songs is put together with the picker. The unlocked songs follow the shipped ones, so
    // earlier positions do not move.
    harness.reset();
    Misc::set_isOneshotUnlocked(true);
    Misc::set_isWebCrashed(true);
    EXPECT_EQ(names(open()), (std::vector<std::string>{"gorblefake", "dotted-line", "oneshot", "web-crasher"}));
}

TEST_F(FreeplayTest, DrawsTheSelectedThumbnailAndTheLayout) {
    FreeplayState& picker = open();
    ASSERT_EQ(picker.songIMGs->members.size(), 2u);
    flixel::FlxSprite& first = *picker.songIMGs->memberAt(0);
    EXPECT_EQ(first.alpha, 1);
    // The unselected thumbnail is nearly transparent and also invisible; the second is what keeps
    // it from being drawn.
    EXPECT_DOUBLE_EQ(picker.songIMGs->memberAt(1)->alpha, 1e-9);
    EXPECT_TRUE(first.visible);
    EXPECT_FALSE(picker.songIMGs->memberAt(1)->visible) << "a hidden thumbnail is not drawn";
    EXPECT_NE(first.graphic, nullptr);
    EXPECT_NE(first.frame, nullptr);
    // The thumbnail is placed as if 420 wide: (1280 - 420) / 2 = 430, which puts the tick at 555
    // and the token at 680. The arrows sit 540 to either side of 560, at 1100 and 20.
    EXPECT_EQ(first.x, (1280 - 420) / 2.0);
    EXPECT_NEAR(first.scale->x, 0.7, 1e-9);
    EXPECT_EQ(picker.check->x, first.x + 125);
    EXPECT_EQ(picker.check->y, -20);
    EXPECT_EQ(picker.token->x, first.x + 250);
    EXPECT_EQ(picker.arrow->x, (1280 - 160) / 2.0 + 540);
    EXPECT_EQ(picker.arrow2->x, (1280 - 160) / 2.0 - 540);
    EXPECT_TRUE(picker.arrow2->flipX);
    EXPECT_EQ(picker.scoreText->x, 30);
    EXPECT_EQ(picker.scoreText->y, 650);
    seconds(1);
    // The selected thumbnail shows through the frame at the centre of the screen.
    const uint32_t centre = harness->pixel(640, 300);
    // The mask removes the top byte, so an opaque black pixel still counts as black and fails.
    EXPECT_NE(centre & 0xFFFFFF, 0u) << std::hex << centre;
}

TEST_F(FreeplayTest, StepsWrapAndTheScoreRecordDecidesTickTokenAndFrame) {
    // Only the second song gets a record. The first therefore shows the unplayed look and the
    // second the played one, and both are seen within one run.
    storeScore("dotted-line", 500, 3);
    FreeplayState& picker = open();
    EXPECT_EQ(picker.scoreText->get_text(), "Score: 0");
    EXPECT_EQ(animOf(*picker.check), "n");
    EXPECT_FALSE(picker.token->visible);
    EXPECT_TRUE(picker.unknown->visible);

    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(FreeplayState::current, 1) << "a step before the first lands on the last";
    EXPECT_EQ(picker.scoreText->get_text(), "Score: 500");
    EXPECT_EQ(animOf(*picker.check), "p");
    EXPECT_EQ(animOf(*picker.token), "pfc");
    EXPECT_TRUE(picker.gold);
    EXPECT_FALSE(picker.unknown->visible);
    EXPECT_EQ(picker.framey->color, 0xFFF4C52Cu);

    // A click in the unscaled box of the right arrow steps too.
    click(static_cast<int>(picker.arrow->x + 10), static_cast<int>(picker.arrow->y + 10));
    // The list has two songs, so a step to the right from index 1 wraps round to 0, and the gold
    // look goes with the selection.
    EXPECT_EQ(FreeplayState::current, 0);
    EXPECT_FALSE(picker.gold);
}

TEST_F(FreeplayTest, AcceptRunsTheExitAndLoadsTheSongThreeSecondsLater) {
    FreeplayState& picker = open();
    press(SDL_SCANCODE_RETURN);
    // This flag is true while the picker takes input, so false means the exit has locked it.
    EXPECT_FALSE(picker.fuckkkk);
    // 2.8 s lies just before the three-second mark and the 0.4 s below carries the clock to 3.2,
    // so the two checks close in on the moment of the switch from both sides.
    seconds(2.8);
    EXPECT_EQ(current<FreeplayState>(), &picker);
    EXPECT_NEAR(FlxG::camera->angle, 60, 1e-6) << "an unplayed song also turns the camera";
    seconds(0.4);
    EXPECT_EQ(current<FreeplayState>(), nullptr);
    ASSERT_NE(states::PlayState::SONG, nullptr);
    EXPECT_EQ(hx::Std::string(states::PlayState::SONG->get("song")), "gorblefake");
    EXPECT_FALSE(states::PlayState::isStoryMode);
    EXPECT_EQ(states::PlayState::storyDifficulty, 1);
}

TEST_F(FreeplayTest, AChartThatDoesNotLoadIsShownAndTheExitTurnedBack) {
    // The file has to be in place before the exit loads the chart; its text is not valid JSON, so
    // the load fails.
    write("mods/data/gorblefake/gorblefake.json", "{ not a chart");
    FreeplayState& picker = open();
    press(SDL_SCANCODE_RETURN);
    // By 3.2 s a good chart would have replaced the picker, so finding the same object here shows
    // that the switch was called off.
    seconds(3.2);
    ASSERT_EQ(current<FreeplayState>(), &picker);
    EXPECT_TRUE(picker.errorNotice->visible);
    // The first 26 characters are exactly the fixed heading; what follows it is left open.
    EXPECT_EQ(picker.errorNotice->text->get_text().view().substr(0, 26), "ERROR WHILE LOADING CHART:");
    EXPECT_TRUE(picker.fuckkkk);
    // The exit turns the camera for an unplayed song, so the angle has to be set back when the
    // load fails.
    EXPECT_EQ(FlxG::camera->angle, 0);
    EXPECT_EQ(states::PlayState::SONG, nullptr);
    // One press does two things: it hides the notice and steps to the next song.
    press(SDL_SCANCODE_RIGHT);
    EXPECT_FALSE(picker.errorNotice->visible);
    EXPECT_EQ(FreeplayState::current, 1) << "input is back";
}

TEST_F(FreeplayTest, BackGoesStraightToTheMainMenuAndFourReloads) {
    open();
    // The selection is static. Setting it to 1 makes a kept selection distinguishable from one
    // that was reset to 0.
    FreeplayState::current = 1;
    press(SDL_SCANCODE_4);
    frames(1);
    ASSERT_NE(current<FreeplayState>(), nullptr);
    EXPECT_EQ(FreeplayState::current, 1) << "the reload keeps the selection";
    // The reloaded picker fades in again and would ignore the key until that has ended.
    settle();
    press(SDL_SCANCODE_ESCAPE);
    frames(1);
    EXPECT_NE(current<states::MainQUIB>(), nullptr);
}

TEST_F(FreeplayTest, TheWalkerComesWhenTheCountdownEndsAndItsClickLeadsToTheHiddenSong) {
    FreeplayState& picker = open();
    // Shortens the wait: the countdown runs out inside the next 0.6 s.
    picker.timer = 0.5;
    seconds(0.6);
    ASSERT_NE(picker.pride, nullptr);
    const double countdown = picker.timer;
    // When the walker appears the countdown has already been set anew, to at least 10, but it
    // stands still while the walker is out. That is why the same value is expected a second later.
    EXPECT_GE(countdown, 10);
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(FreeplayState::current, 0) << "no steps while the walker is out";
    seconds(1);
    EXPECT_EQ(picker.timer, countdown) << "the countdown waits for the walker to leave";

    // Fits the hit box to the sprite as it is scaled, so that a click on the middle of the picture
    // lands inside it.
    picker.pride->updateHitbox();
    const hx::Ref<flixel::FlxPoint> mid = picker.pride->getGraphicMidpoint();
    click(static_cast<int>(mid->x), static_cast<int>(mid->y));
    EXPECT_FALSE(picker.fuckkkk);
    EXPECT_EQ(animOf(*picker.pride), "click");
    // The song loads even though it is not in the list here: the flag that would unlock it was not
    // set in this test.
    seconds(7.2 + 0.7);
    ASSERT_NE(states::PlayState::SONG, nullptr);
    EXPECT_EQ(hx::Std::string(states::PlayState::SONG->get("song")), "web-crasher");
}

TEST_F(FreeplayTest, AWalkerThatIsNotClickedLeavesAndTheMenuMusicComesBack) {
    FreeplayState& picker = open();
    picker.timer = 0.1;
    // Parks the pointer in the corner, away from the walker.
    moveMouse(5, 5);
    seconds(0.2);
    ASSERT_NE(picker.pride, nullptr);
    seconds(9.6);
    // Once the walker has left, its field must be null again and input open, or the picker would
    // stay blocked.
    EXPECT_EQ(picker.pride, nullptr);
    EXPECT_TRUE(picker.fuckkkk);
}

} // namespace
