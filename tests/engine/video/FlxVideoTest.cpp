// The player drawn over the game: on the stage while it plays, fitted to the window, and off
// the stage once disposed, as the splash does from its end listener.
#include "hxvlc/flixel/FlxVideo.hpp"

#include "Playback.hpp"

#include "openfl/Lib.hpp"
#include "openfl/display/Stage.hpp"

#include <gtest/gtest.h>

namespace {

using hxvlc::FlxVideo;
using namespace video_tests;

TEST(FlxVideo, PlaysOverTheStageFittedAndLeavesItAtTheEnd) {
    auto stage = hx::make<openfl::Stage>(640, 480);
    openfl::Lib::setStage(stage);
    auto video = hx::make<FlxVideo>();
    int ended = 0;
    video->onEndReached->add(std::function<void()>([&] {
        ++ended;
        video->dispose();
    }));
    ASSERT_TRUE(video->load(clip, {":no-audio"}));
    ASSERT_TRUE(video->play());
    EXPECT_EQ(video->get_parent(), stage.get());

    auto frame = [&] { stage->enterFrame(16); };
    ASSERT_TRUE(runUntil(frame, [&] { return video->bitmapData && video->get_length() > 0; }));
    frame();
    EXPECT_DOUBLE_EQ(video->scaleX, 0.5);
    EXPECT_DOUBLE_EQ(video->scaleY, 0.5);
    EXPECT_DOUBLE_EQ(video->x, 0);
    EXPECT_DOUBLE_EQ(video->y, 60);

    video->set_time(video->get_length() - 200);
    ASSERT_TRUE(runUntil([&] { video->update(); }, [&] { return ended > 0; }));
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(video->get_parent(), nullptr);
    EXPECT_FALSE(video->play()) << "disposed";
    openfl::Lib::setStage(nullptr);
}

} // namespace
