// The code stages: picked by exact stage name, the Amongus scene (its pieces, cameras and
// hidden game camera and opponent, its tweens) and its step-32 exit; StageWeek1 adds nothing.
#include "CutsceneFixture.hpp"

#include "backend/MusicBeatState.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/tweens/FlxEase.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "objects/Character.hpp"
#include "states/stages/Amongus.hpp"
#include "states/stages/StageWeek1.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using flixel::FlxG;
using flixel::FlxTween;
using states::PlayState;
using states::stages::Amongus;
using namespace states_test;

using CodeStagesTest = CutsceneScene;

// The code stages attached to the state, by registered name.
std::vector<std::string> codeStages(const PlayState& state) {
    // Lists class names in the order in which the stages were attached, so a comparison covers
    // both which stages there are and their sequence.
    std::vector<std::string> out;
    for (const hx::Dynamic& s : state.stages->items)
        out.emplace_back(s.asObject()->getClass()->name());
    return out;
}

// The running tweens as (duration, ease) pairs.
std::multiset<std::pair<double, flixel::EaseFunction>> tweens() {
    // A multiset, since two tweens may share a duration and ease, and since the order in which the
    // manager holds them should not matter to a comparison.
    std::multiset<std::pair<double, flixel::EaseFunction>> out;
    FlxTween::globalManager->forEach([&](FlxTween* t) {
        // Finished tweens can still be held by the manager and are left out.
        if (!t->get_finished()) out.emplace(t->duration, t->easeFunction());
    });
    return out;
}

TEST_F(CodeStagesTest, AStageIsPickedByItsExactName) {
    struct Case {
        const char* stage;
        std::vector<std::string> code;
    };
    const Case cases[] = {{"Amongus", {"states.stages.Amongus"}},
                          {"amongus", {}},
                          {"stage", {"states.stages.StageWeek1"}},
                          {"Stage", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        auto state = start("tutorial", true, c.stage);
        EXPECT_EQ(codeStages(*state), c.code);
        // Of the four names, the exact Amongus alone hides the game camera. Its lower-case
        // spelling attaches no code and leaves the camera visible.
        EXPECT_EQ(state->camGame->visible, c.code != std::vector<std::string>{"states.stages.Amongus"});
    }
}

TEST_F(CodeStagesTest, AmongusBuildsItsSceneAndHidesTheGameCameraAndOpponent) {
    auto state = start("tutorial", true, "Amongus");
    auto* stage = state->stages->items.at(0).as<Amongus>();
    ASSERT_TRUE(stage);
    EXPECT_FALSE(state->camGame->visible);
    EXPECT_FALSE(state->dad->visible);

    // The four pieces in the order they were added, before the character groups.
    const int first = state->indexOf(stage->beam.get()) - 1;
    ASSERT_GE(first, 0);
    auto* backdrop = dynamic_cast<flixel::FlxSprite*>(state->members[first]);
    ASSERT_TRUE(backdrop);
    // Built before the stage file's zoom reaches the camera: at the new camera's zoom of 1.
    EXPECT_DOUBLE_EQ(backdrop->x, -FlxG::width);
    EXPECT_DOUBLE_EQ(backdrop->y, -FlxG::height);
    // Three screens wide and starting one screen to the left, it covers -width to 2 * width, and
    // likewise in height. With a scroll factor of 0 it does not move with the camera.
    EXPECT_EQ(backdrop->frameWidth, FlxG::width * 3);
    EXPECT_EQ(backdrop->frameHeight, FlxG::height * 3);
    EXPECT_DOUBLE_EQ(backdrop->scrollFactor->x, 0);
    EXPECT_DOUBLE_EQ(backdrop->scrollFactor->y, 0);

    auto* legs = dynamic_cast<objects::BGSprite*>(state->members[first + 2]);
    ASSERT_TRUE(legs);
    EXPECT_EQ(state->indexOf(stage->amongus.get()), first + 3);
    EXPECT_LT(first + 3, state->indexOf(state->gfGroup.get()));

    // The beam goes from 170 to -700, which is 870 pixels in 10 seconds or 600 frames: 1.45 pixels
    // a frame. The tolerance allows one such frame plus rounding.
    EXPECT_NEAR(stage->beam->x, 170, 870.0 / 600 + 1e-9) << "one frame into its slide";
    EXPECT_DOUBLE_EQ(stage->beam->y, 1800);
    EXPECT_DOUBLE_EQ(stage->beam->scrollFactor->x, 1);
    EXPECT_DOUBLE_EQ(legs->x, 750);
    EXPECT_DOUBLE_EQ(legs->y, 1690);
    ASSERT_TRUE(legs->animation->get_curAnim());
    EXPECT_EQ(legs->animation->get_curAnim()->name, "walk");
    EXPECT_TRUE(legs->animation->get_curAnim()->looped);
    EXPECT_FALSE(legs->animation->get_curAnim()->finished);
    EXPECT_DOUBLE_EQ(stage->amongus->y, 250);
    EXPECT_DOUBLE_EQ(stage->amongus->scale->x, 2);
    EXPECT_DOUBLE_EQ(stage->amongus->scale->y, 2);
    // The figure is drawn by the HUD camera alone, so hiding the game camera does not hide it.
    const auto cameras = stage->amongus->get_cameras();
    ASSERT_EQ(cameras->items.size(), 1u);
    EXPECT_EQ(cameras->items[0].as<flixel::FlxCamera>(), state->camHUD.get());
}

TEST_F(CodeStagesTest, AmongusSlidesTheFigureInAndTheStripLeft) {
    auto state = start("tutorial", true, "Amongus");
    auto* stage = state->stages->items.at(0).as<Amongus>();
    ASSERT_TRUE(stage);
    // Starting the scene has already set off these tweens. They are cleared so that the list below
    // holds just what this call of createPost adds.
    FlxTween::globalManager->clear();
    // Starts from transparent, so that an alpha of 1 at the end can only come from the fade.
    stage->amongus->set_alpha(0);
    stage->createPost();
    // A null ease means constant speed; that is the beam's 10-second slide. The two eased ones
    // bring the figure in.
    EXPECT_EQ(tweens(), (std::multiset<std::pair<double, flixel::EaseFunction>>{
                            {10, nullptr}, {1.75, flixel::FlxEase::circOut}, {2, flixel::FlxEase::quadOut}}));
    // Takes the tweens to their end values at once, without stepping the 600 frames of the slide.
    FlxTween::globalManager->completeAll();
    EXPECT_DOUBLE_EQ(stage->beam->x, -700);
    EXPECT_DOUBLE_EQ(stage->amongus->x, 850);
    EXPECT_DOUBLE_EQ(stage->amongus->alpha, 1);
}

TEST_F(CodeStagesTest, AmongusLetsTheFigureGoAtStep32Only) {
    auto state = start("tutorial", true, "Amongus");
    auto* stage = state->stages->items.at(0).as<Amongus>();
    ASSERT_TRUE(stage);
    // The neighbours on both sides show that the step is compared for equality: a check for 32 or
    // later would fire at 33. Each pass clears the tweens and puts the figure back, so none
    // depends on the one before.
    for (const int step : {31, 33, 32}) {
        SCOPED_TRACE(step);
        FlxTween::globalManager->clear();
        stage->amongus->x = 850;
        stage->amongus->set_alpha(1);
        // Sets the counter by hand and calls the hook directly, so no song has to play up to this
        // step.
        stage->curStep = step;
        stage->stepHit();
        if (step != 32) {
            EXPECT_TRUE(tweens().empty());
            continue;
        }
        // Two tweens of 2 seconds each: the figure moves 700 pixels to the right, from 850 to
        // 1550, and fades from 1 to 0.
        EXPECT_EQ(tweens(), (std::multiset<std::pair<double, flixel::EaseFunction>>{
                                {2, flixel::FlxEase::quadIn}, {2, flixel::FlxEase::quadOut}}));
        FlxTween::globalManager->completeAll();
        EXPECT_DOUBLE_EQ(stage->amongus->x, 1550);
        EXPECT_DOUBLE_EQ(stage->amongus->alpha, 0);
    }
}

TEST_F(CodeStagesTest, StageWeek1AddsNothing) {
    auto host = hx::make<backend::MusicBeatState>();
    scene_ = std::make_unique<testing_engine::SceneHarness>(host);
    run(1);
    // Counted before the stage is built, so that a difference afterwards would be the stage's
    // doing. The stage is listed among the host's stages, yet the host gains no member.
    const size_t members = host->members.size();
    auto stage = backend::BaseStage::build<states::stages::StageWeek1>();
    EXPECT_EQ(host->stages->items.size(), 1u);
    EXPECT_EQ(host->members.size(), members);
}

} // namespace
