// Screens fading into each other in the running game loop.
#include "backend/CustomFadeTransition.hpp"
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Bind.hpp"
#include "tests/engine/files/TempFolder.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <gtest/gtest.h>

namespace timing_test {

// A white screen, so the fade's black shows against it.
class WhiteScreen : public backend::MusicBeatState {
    HX_CLASS(WhiteScreen, backend::MusicBeatState)
    void create() override {
        auto page = hx::make<flixel::FlxSprite>();
        // The sprite covers the full view, so a pixel read at the top or bottom edge shows either
        // this white or the fade over it.
        page->makeGraphic(flixel::FlxG::width, flixel::FlxG::height, 0xFFFFFFFF);
        add(page);
        MusicBeatState::create();
    }
};

class OtherScreen : public backend::MusicBeatState {};

// WhiteScreen is the screen that gets restarted by a switch to nothing, a test that expects a
// second object of the same class.
HX_REGISTER {
    hx::bind<WhiteScreen>("timing_test.WhiteScreen").extends<backend::MusicBeatState>();
}

} // namespace timing_test

namespace {

using backend::CustomFadeTransition;
using backend::MusicBeatState;
using flixel::FlxG;
using flixel::FlxTransitionableState;
using testing_engine::SceneHarness;
using timing_test::OtherScreen;
using timing_test::WhiteScreen;

// At this rate a fade of 0.6 s takes 36 frames, the count the tests below expect.
constexpr double frame = 1.0 / 60;

class FadeTransitionTest : public ::testing::Test {
protected:
    // The skip flags, the callback and the save are statics that outlive a test, so they are set
    // to a known state here and again in TearDown. A flag left on by one test would remove a fade
    // from the next.
    void SetUp() override {
        save_ = FlxG::save;
        FlxG::save = hx::make<flixel::FlxSave>();
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
        CustomFadeTransition::finishCallback = nullptr;
    }
    void TearDown() override {
        FlxTransitionableState::skipNextTransIn = false;
        FlxTransitionableState::skipNextTransOut = false;
        CustomFadeTransition::finishCallback = nullptr;
        FlxG::save = save_;
    }

    // Gives null for a null state, for no open sub-state and for a sub-state of another type, so a
    // null result means no fade is showing. The pointer is not owning: ask again after running
    // frames instead of keeping it.
    static CustomFadeTransition* fadeOn(flixel::FlxState* state) {
        return state ? dynamic_cast<CustomFadeTransition*>(state->get_subState().get()) : nullptr;
    }
    // Frames until `done` holds, at most `limit`; -1 when it never does.
    static int framesUntil(SceneHarness& scene, const std::function<bool()>& done, int limit) {
        // A frame runs before the first check, so the smallest answer is 1 even if the condition
        // already holds. The -1 for a timeout falls outside the ranges the callers accept.
        for (int i = 1; i <= limit; ++i) {
            scene.run(1, frame);
            if (done()) return i;
        }
        return -1;
    }

private:
    // Must stay declared before dataHome_, whose initialiser reads this folder's path; members are
    // built in declaration order.
    files_test::TempFolder folder_;
    files_test::ScopedEnv dataHome_{"XDG_DATA_HOME", folder_.path().c_str()};
    hx::Ref<flixel::FlxSave> save_;
};

TEST_F(FadeTransitionTest, ANewScreenFadesInAndASwitchFadesOutFirst) {
    auto first = hx::make<WhiteScreen>();
    SceneHarness scene(first);
    scene.run(1, frame);
    ASSERT_TRUE(fadeOn(first.get()));
    EXPECT_TRUE(fadeOn(first.get())->isTransIn);
    // The fade-in travels the block and the edge (2H + 450 pixels) at (2H + 50) / 0.6 a
    // second: about 0.76 s for a 720-pixel view.
    const double h = FlxG::height;
    const int fadeIn = framesUntil(scene, [&] { return !fadeOn(first.get()); }, 120);
    // For a height of 720 this is 0.6 * 1890 / 1490 * 60, about 45.7 frames. The tolerance of 2
    // absorbs the frame already run and the rounding to whole frames.
    EXPECT_NEAR(fadeIn, 0.6 * (2 * h + 450) / (2 * h + 50) * 60, 2);

    auto second = hx::make<OtherScreen>();
    // The switch only opens the fade on the old screen and stores the real change in
    // finishCallback; the first screen stays current until the fade has ended.
    MusicBeatState::switchState(second);
    EXPECT_TRUE(CustomFadeTransition::finishCallback);
    scene.run(1, frame); // the sub-state opens in the next update pass
    ASSERT_TRUE(fadeOn(first.get()));
    EXPECT_FALSE(fadeOn(first.get())->isTransIn);
    // Twenty frames into the fade-out, a height of 720 gives a movement of 1490 / 36 = 41.4 pixels
    // a frame. The gradient's top has gone from -720 to about 108, with solid black above it.
    scene.run(19, frame);
    // Part way: the black has come down over the top of the white screen; only the soft
    // edge has reached the bottom.
    EXPECT_EQ(scene.pixel(scene.width() / 2, 5) & 0xFF, 0x00u);
    // The mask keeps the blue channel, 0xFF on the bare white page, so a value above 0xC0 means
    // the gradient has only lightly darkened it.
    EXPECT_GT(scene.pixel(scene.width() / 2, scene.height() - 5) & 0xFF, 0xC0u);
    EXPECT_EQ(FlxG::get_state(), first.get());
    // 0.6 s in all, within a frame or so; then the next screen, with its own fade-in.
    const int fadeOut = 20 + framesUntil(scene, [&] { return FlxG::get_state() == second.get(); }, 60);
    EXPECT_NEAR(fadeOut, 36, 2);
    EXPECT_FALSE(CustomFadeTransition::finishCallback);
    scene.run(1, frame);
    ASSERT_TRUE(fadeOn(second.get()));
    EXPECT_TRUE(fadeOn(second.get())->isTransIn);
}

TEST_F(FadeTransitionTest, TheSkipFlagsNameTheFadeTheyDoNotSkip) {
    auto first = hx::make<WhiteScreen>();
    // TransOut governs arriving: this screen shows no fade-in.
    FlxTransitionableState::skipNextTransOut = true;
    // The flag has to be set before the screen is created, and it is used up by that one arrival,
    // so the next screen would fade in again.
    SceneHarness scene(first);
    scene.run(1, frame);
    EXPECT_FALSE(fadeOn(first.get()));
    EXPECT_FALSE(FlxTransitionableState::skipNextTransOut);

    // TransIn governs leaving: the switch happens at once.
    FlxTransitionableState::skipNextTransIn = true;
    auto second = hx::make<OtherScreen>();
    MusicBeatState::switchState(second);
    // The flag is cleared inside switchState itself, before a frame runs; the new state then takes
    // over in the next frame.
    EXPECT_FALSE(FlxTransitionableState::skipNextTransIn);
    EXPECT_FALSE(fadeOn(first.get()));
    scene.run(1, frame);
    EXPECT_EQ(FlxG::get_state(), second.get());
}

TEST_F(FadeTransitionTest, SwitchingToNothingRestartsTheScreenAfterTheFade) {
    // Without the fade-in, the frames counted below belong to the fade-out alone.
    FlxTransitionableState::skipNextTransOut = true;
    auto first = hx::make<WhiteScreen>();
    SceneHarness scene(first);
    scene.run(1, frame);
    MusicBeatState::switchState(nullptr);
    EXPECT_TRUE(CustomFadeTransition::finishCallback);
    // The test still holds the first screen, so its address cannot be reused and a different
    // pointer proves that a new object was made.
    const int frames = framesUntil(scene, [&] { return FlxG::get_state() != first.get(); }, 60);
    EXPECT_NEAR(frames, 36, 2);
    EXPECT_TRUE(dynamic_cast<WhiteScreen*>(FlxG::get_state()));
    EXPECT_EQ(MusicBeatState::getState(), FlxG::get_state());
}

TEST_F(FadeTransitionTest, TheFadeIsBuiltForTheZoomedView) {
    FlxTransitionableState::skipNextTransOut = true;
    auto first = hx::make<WhiteScreen>();
    SceneHarness scene(first);
    scene.run(1, frame);
    // At zoom 2 the camera shows half the width and height, so the gradient needs only w by h and
    // is centred at a quarter of the full width.
    FlxG::camera->set_zoom(2);
    auto fade = hx::make<CustomFadeTransition>(0.6, false);
    first->openSubState(fade);
    scene.run(1, frame);
    const double w = FlxG::width / 2, h = FlxG::height / 2;
    EXPECT_DOUBLE_EQ(fade->transGradient->get_width(), w);
    EXPECT_DOUBLE_EQ(fade->transGradient->get_height(), h);
    EXPECT_DOUBLE_EQ(fade->transBlack->get_height(), h + 400);
    EXPECT_DOUBLE_EQ(fade->transGradient->x, (FlxG::width - w) * 0.5);
    // From −h, moving (H × 2 + h + 100) / 0.6 a second.
    EXPECT_NEAR(fade->transGradient->y, -h + (FlxG::height * 2 + h + 100) * frame / 0.6, 1e-6);
    // The black block's bottom edge must meet the gradient's top, or a strip of the screen would
    // show between them.
    EXPECT_DOUBLE_EQ(fade->transBlack->y, fade->transGradient->y - fade->transBlack->get_height());
}

TEST_F(FadeTransitionTest, ALongFrameEndsTheFadeAndACallbackRunsOnce) {
    FlxTransitionableState::skipNextTransOut = true;
    auto first = hx::make<WhiteScreen>();
    SceneHarness scene(first);
    scene.run(1, frame);
    int calls = 0;
    first->openSubState(hx::make<CustomFadeTransition>(0.6, true));
    CustomFadeTransition::finishCallback = [&calls] { ++calls; };
    const double maxElapsed = FlxG::maxElapsed;
    // The game loop caps a frame's elapsed time at maxElapsed. Raising it lets the whole 1.5 s
    // through, so the 0.6 s fade is overshot in one step; the old cap returns at once so that
    // later tests keep it.
    FlxG::maxElapsed = 2;
    scene.run(1, 1.5);
    FlxG::maxElapsed = maxElapsed;
    // Further frames give a finished fade the chance to run its callback again, which the count of
    // 1 rules out.
    scene.run(2, frame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(fadeOn(first.get()));
    EXPECT_FALSE(CustomFadeTransition::finishCallback);
}

} // namespace
