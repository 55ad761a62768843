// The in-song video sprite: self-destruction before the user's end callback, restarts, the
// global pause and resume over every live video, and focus handling that the game's own pause
// switches off.
#include "objects/Video4.hpp"

#include "tests/engine/video/Playback.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using flixel::FlxG;
using hxvlc::Video;
using objects::Video4;
using namespace video_tests;

// Compares addresses and never follows the pointer, so it can be asked about a video that may
// already be destroyed.
bool held(const Video4* video) {
    return std::any_of(Video4::heldVideos.begin(), Video4::heldVideos.end(),
                       [&](const hx::Ref<Video4>& v) { return v.get() == video; });
}

// The listeners looked for belong to the inner player, not to the sprite, and the answer is true
// only when both signals hold theirs.
bool focusArmed(const Video4& video) {
    return FlxG::signals->focusGained->has(video.bitmap.get(), &Video::resume) &&
           FlxG::signals->focusLost->has(video.bitmap.get(), &Video::pause);
}

// Plays `video` to its end: a jump close to the end once the length is known.
bool playToEnd(Video4& video, const std::function<bool()>& done) {
    // Keeps its own reference to the player, so update() still has a live object if the video
    // destroys itself and lets go of it partway.
    hx::Ref<Video> player = video.bitmap;
    bool jumped = false;
    return runUntil(
        [&] {
            player->update();
            if (!jumped && player->get_length() > 0) {
                // The flag limits this to one jump: seeking on each pass would hold playback 200
                // short of the end and `done` might never come true. A length of 5000 jumps to
                // 4800.
                player->set_time(player->get_length() - 200);
                jumped = true;
            }
        },
        done);
}

class Video4Test : public ::testing::Test {
protected:
    // autoPause is a static shared with other tests, so the old value is kept here and put back in
    // TearDown.
    void SetUp() override { autoPause_ = std::exchange(FlxG::autoPause, true); }
    void TearDown() override {
        // Walks a copy, because destroying a video can take it out of the list and upset a loop
        // over the list itself. The copied references also keep each video alive through its
        // destroy().
        for (const auto& v : std::vector<hx::Ref<Video4>>(Video4::heldVideos))
            v->destroy();
        FlxG::autoPause = autoPause_;
    }
    bool autoPause_ = false;
};

TEST_F(Video4Test, DestroysItselfBeforeTheUsersEndCallback) {
    auto video = hx::make<Video4>();
    Video4* raw = video.get();
    // heldAtEnd starts true, so the check below passes only if the callback ran and found the
    // video gone from the list.
    bool ended = false, heldAtEnd = true;
    video->addCallback("onEnd", [&] {
        heldAtEnd = held(raw);
        ended = true;
    });
    ASSERT_TRUE(video->load(clip, {Video4::mute}));
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(playToEnd(*video, [&] { return ended; }));
    EXPECT_FALSE(heldAtEnd);
    EXPECT_FALSE(focusArmed(*video)) << "a destroyed player is off the focus signals";
}

TEST_F(Video4Test, KeptVideosSurviveTheirEndAndRestart) {
    // The false argument makes this video stay registered after its end, where the default-built
    // one above leaves.
    auto video = hx::make<Video4>(false);
    bool ended = false;
    int starts = 0;
    video->addCallback("onEnd", [&] { ended = true; });
    video->addCallback("onStart", [&] { ++starts; });
    // Registering an unknown name must be harmless: if the function were tied to some event,
    // FAIL() would report it.
    video->addCallback("nonsense", [] { FAIL(); });
    ASSERT_TRUE(video->load(clip, {Video4::mute}));
    EXPECT_EQ(video->_heldVideoPath, clip);
    ASSERT_TRUE(video->play());
    ASSERT_TRUE(playToEnd(*video, [&] { return ended; }));
    EXPECT_TRUE(held(video.get()));
    EXPECT_GE(starts, 1);
    // The number of starts so far is not fixed, so the restart is judged by a rise over this
    // count.
    const int before = starts;
    video->restart();
    ASSERT_TRUE(runUntil([&] { video->bitmap->update(); }, [&] { return starts > before; }));
    EXPECT_FALSE(video->load("assets/videos/none-such.mp4"));
    EXPECT_EQ(video->_heldVideoPath, clip) << "a failed load keeps the last path";
}

TEST_F(Video4Test, GlobalPauseHoldsEveryVideoAgainstFocusUntilResumed) {
    auto a = hx::make<Video4>(), b = hx::make<Video4>();
    ASSERT_TRUE(a->load(clip, {Video4::mute}));
    ASSERT_TRUE(b->load(clip, {Video4::mute}));
    Video4::cacheVid(clip);
    // Two videos made here and a third that cacheVid registers itself, with no reference returned
    // to the test.
    ASSERT_EQ(Video4::heldVideos.size(), 3u);
    for (const auto& v : Video4::heldVideos)
        EXPECT_TRUE(focusArmed(*v));
    EXPECT_FALSE(FlxG::signals->focusLost->has(static_cast<hxvlc::FlxVideoSprite*>(a.get()),
                                               &hxvlc::FlxVideoSprite::pause))
        << "the player takes the focus over from the sprite";

    // A player still listening to focusGained would start again when the window regains focus,
    // even though the game itself is paused.
    Video4::globalPause();
    for (const auto& v : Video4::heldVideos)
        EXPECT_FALSE(focusArmed(*v)) << "focus gained resumes none";
    Video4::globalResume();
    for (const auto& v : Video4::heldVideos)
        EXPECT_TRUE(focusArmed(*v));
}

TEST_F(Video4Test, FocusSignalsAreLeftAloneWithoutAutoPauseAndJoinedOnce) {
    // Counts are compared with this starting value, since other listeners may already be on the
    // signal. The second load must not join again, hence lost + 1.
    const int lost = FlxG::signals->focusLost->get_numListeners();
    auto video = hx::make<Video4>();
    ASSERT_TRUE(video->load(clip, {Video4::mute}));
    ASSERT_TRUE(video->load(clip, {Video4::mute}));
    EXPECT_EQ(FlxG::signals->focusLost->get_numListeners(), lost + 1);
    video->destroy();
    EXPECT_EQ(FlxG::signals->focusLost->get_numListeners(), lost);
    video->pause(); // after destroy: nothing
    video->resume();
    EXPECT_EQ(FlxG::signals->focusLost->get_numListeners(), lost);

    FlxG::autoPause = false;
    // With autoPause off, neither load nor pause and resume may touch the signals.
    auto quiet = hx::make<Video4>();
    ASSERT_TRUE(quiet->load(clip, {Video4::mute}));
    quiet->pause();
    quiet->resume();
    EXPECT_EQ(FlxG::signals->focusLost->get_numListeners(), lost);
}

TEST(Video4Registry, StaticsAreReachableByName) {
    hx::Class* cls = hx::Class::resolve("objects.Video4");
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->getField("mute", true).toString(), ":no-audio");
    EXPECT_EQ(cls->getField("muted", true).toString(), ":no-audio");
    EXPECT_EQ(cls->getField("looping", true).toString(), ":input-repeat=65535");
}

} // namespace
