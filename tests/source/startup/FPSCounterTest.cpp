/*
 * Feeds the frame counter one frame at a time and checks its number, text and colour against the
 * rates of a game made for the test. A separate test draws it on a stage over a playing video and
 * looks for its white pixels. The last one formats fixed memory sizes without any counter.
 */
#include "debug/FPSCounter.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/FlxState.hpp"
#include "hxvlc/flixel/FlxVideo.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/Sprite.hpp"
#include "openfl/display/Stage.hpp"
#include "tests/engine/Headless.hpp"
#include "tests/engine/video/Playback.hpp"

#include <gtest/gtest.h>

namespace {

using debug::FPSCounter;
using flixel::FlxG;

// Colours without alpha, so values read from the counter or the screen are masked with 0xFFFFFF
// before comparing.
constexpr uint32_t WHITE = 0xFFFFFF, RED = 0xFF0000;

// The counter reads the engine's frame rates from the current game.
class FPSCounterTest : public ::testing::Test {
protected:
    void useRates(int rate) { game_ = hx::make<flixel::FlxGame>(1280, 720, nullptr, rate, rate); }
    void TearDown() override { FlxG::game = previous_; }

    void frames(FPSCounter& counter, int count) {
        for (int i = 0; i < count; ++i)
            counter.enterFrame(1);
    }

private:
    // Taken while the fixture is built, before useRates makes another game, so that TearDown can
    // put the earlier one back.
    hx::Ref<flixel::FlxGame> previous_ = FlxG::game;
    hx::Ref<flixel::FlxGame> game_;
};

TEST_F(FPSCounterTest, CountsFromOneAndNeverAboveTheUpdateRate) {
    useRates(60);
    auto counter = hx::make<FPSCounter>(10, 3, 0xFFFFFF);
    EXPECT_EQ(counter->get_text(), "FPS: ");
    frames(*counter, 1);
    EXPECT_EQ(counter->currentFPS, 1);
    EXPECT_EQ(counter->get_text().str().rfind("FPS: 1 * Memory: ", 0), 0u) << counter->get_text().str();
    frames(*counter, 99);
    EXPECT_EQ(counter->currentFPS, 60);
    // All 100 frames stay in the list; the limit of 60 applies only to the number shown.
    EXPECT_EQ(counter->times->get_length(), 100);
}

// Half of 120 is 60: 59 frames lie below it and turn the text red, while exactly 60 is enough for
// white.
TEST_F(FPSCounterTest, TurnsRedBelowHalfTheDrawRateAndBackAtHalf) {
    useRates(120);
    auto counter = hx::make<FPSCounter>();
    frames(*counter, 59);
    EXPECT_EQ(counter->get_textColor() & 0xFFFFFF, RED);
    frames(*counter, 1);
    EXPECT_EQ(counter->get_textColor() & 0xFFFFFF, WHITE);
}

TEST_F(FPSCounterTest, AFramePastTheTimeoutChangesNothingButTheTimeout) {
    useRates(60);
    auto counter = hx::make<FPSCounter>();
    frames(*counter, 3);
    const hx::String text = counter->get_text();
    // Puts the next frame past the limit. That frame only sets the timeout back to 0 and is not
    // recorded, so the list stays at 3.
    counter->deltaTimeout = 1001;
    frames(*counter, 1);
    EXPECT_EQ(counter->deltaTimeout, 0);
    EXPECT_EQ(counter->times->get_length(), 3);
    EXPECT_EQ(counter->currentFPS, 3);
    EXPECT_EQ(counter->get_text(), text);
}

TEST_F(FPSCounterTest, AReplacedUpdateTextShowsItsOwnTextWhileCountingGoesOn) {
    useRates(60);
    auto counter = hx::make<FPSCounter>();
    // The function is stored in the counter it changes, so it captures a plain pointer; an owning
    // reference would make the counter hold itself.
    FPSCounter* raw = counter.get();
    counter->updateText = hx::function([raw](hx::Args) {
        raw->set_text("custom");
        return hx::Dynamic();
    });
    frames(*counter, 2);
    EXPECT_EQ(counter->get_text(), "custom");
    EXPECT_EQ(counter->currentFPS, 2);
}

// Laid out as the game does: the counter in the program's sprite, a video played straight onto
// the stage after it, black where the counter's text is.
TEST(FPSCounterLayering, StandsOverAVideoOnTheStage) {
    testing_engine::application();
    openfl::OpenGLRenderer renderer;
    hx::Ref<openfl::Stage> stage = hx::make<openfl::Stage>(192, 108);
    openfl::Lib::setStage(stage);
    auto main = hx::make<openfl::Sprite>();
    openfl::Lib::get_current()->addChild(main);
    auto counter = hx::make<FPSCounter>(10, 3, WHITE);
    counter->set_text("FPS: 60");
    main->addChild(counter);
    auto video = hx::make<hxvlc::FlxVideo>();
    // The clip repeats, so it cannot run out while the test waits for a lit picture.
    ASSERT_TRUE(video->load(video_tests::bandClip, {":no-audio", ":input-repeat=65535"}));
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(
        video_tests::runUntil([&] { stage->enterFrame(16); },
                              [&] { return video->bitmapData && video_tests::anyLitPixel(*video->bitmapData); }));
    stage->enterFrame(16);
    stage->renderFrame(renderer);

    hx::Ref<openfl::BitmapData> corner = renderer.readPixels(0, 0, 80, 24);
    int white = 0;
    for (uint32_t argb : corner->pixels())
        white += (argb & 0xFFFFFF) == WHITE;
    // Smoothed glyph edges are not pure white, so the test asks for a few fully white pixels, not
    // for an exact count.
    EXPECT_GT(white, 10) << "the counter's text is covered";
    video->dispose();
    // The stage is global, so it is cleared for the tests that follow.
    openfl::Lib::setStage(nullptr);
}

TEST(FPSCounterText, MemoryAbove4GiBIsNotWrapped) {
    struct Case {
        uint64_t bytes;
        const char* text;
    };
    // Units step by 1024: 537395200 / 1048576 = 512.5. Cut to 32 bits, 4831838208 would become
    // 536870912 and read as 512MB, and 5 << 40 would become 0.
    const Case cases[] = {
        {512, "FPS: 60 * Memory: 512Bytes"},
        {537395200, "FPS: 60 * Memory: 512.5MB"},
        {4831838208ull, "FPS: 60 * Memory: 4.5GB"},
        {5ull << 40, "FPS: 60 * Memory: 5TB"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FPSCounter::formatText(60, c.bytes), c.text) << c.bytes;
}

} // namespace
