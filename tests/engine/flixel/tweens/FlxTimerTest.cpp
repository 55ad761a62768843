// FlxTimer on the global manager: loops, endless timers, one callback per frame, cancel.
#include "flixel/util/FlxTimer.hpp"
#include "flixel/util/FlxTimerManager.hpp"
#include "hx/Array.hpp"
#include "hx/Function.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using namespace flixel;

namespace {

class FlxTimerTest : public ::testing::Test {
protected:
    // The manager is shared by the whole process. A timer left over from one test would be
    // advanced by the next, and its callback would write to local variables that no longer exist,
    // so it is emptied before and after.
    void SetUp() override { FlxTimer::globalManager->clear(); }
    void TearDown() override { FlxTimer::globalManager->clear(); }
    // Time passes only through these updates, so the tests do not depend on the clock. Each frame
    // advances by the full number of seconds given.
    static void step(double seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) FlxTimer::globalManager->update(seconds);
    }
};

} // namespace

TEST_F(FlxTimerTest, CountdownLoopsLeft) {
    std::vector<int> loopsLeft;
    auto timer = hx::make<FlxTimer>();
    timer->start(0.5, [&loopsLeft](FlxTimer* t) { loopsLeft.push_back(t->get_loopsLeft()); }, 5);
    step(0.25);
    EXPECT_DOUBLE_EQ(timer->get_progress(), 0.5);
    EXPECT_DOUBLE_EQ(timer->get_timeLeft(), 0.25);
    // Twelve frames make 3 seconds, while five loops need 2.5. The two spare frames show that a
    // finished timer calls no more and has left the manager.
    step(0.25, 11);
    EXPECT_EQ(loopsLeft, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_TRUE(timer->finished);
    EXPECT_EQ(timer->get_elapsedLoops(), 5);
    EXPECT_EQ(FlxTimer::globalManager->get_length(), 0u);
}

TEST_F(FlxTimerTest, SeveralLoopsInOneFrameGiveOneCall) {
    int calls = 0;
    auto timer = hx::make<FlxTimer>();
    timer->start(-0.1, [&calls](FlxTimer*) { ++calls; }, -3); // absolute values
    // A frame of 0.25 holds two whole loops of 0.1, and both are counted although the callback
    // runs once.
    step(0.25);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timer->get_elapsedLoops(), 2);
    // A whole second would hold many loops, but only the third is left. It gives one more call and
    // the count stops there.
    step(1);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(timer->get_loopsLeft(), 0); // never past the loop count
}

TEST_F(FlxTimerTest, ZeroLoopsRunUntilCancelled) {
    int calls = 0;
    auto timer = hx::make<FlxTimer>();
    timer->start(1, [&calls](FlxTimer*) { ++calls; }, 0);
    step(1, 10);
    EXPECT_EQ(calls, 10);
    EXPECT_FALSE(timer->finished);
    // With a loop count of 0 the loops left go on falling below zero: 0 - 10.
    EXPECT_EQ(timer->get_loopsLeft(), -10);
    // Cancelling also marks the timer as finished, though it would never have ended by itself.
    timer->cancel();
    step(1, 3);
    EXPECT_EQ(calls, 10);
    EXPECT_TRUE(timer->finished);

    auto instant = hx::make<FlxTimer>(); // time 0, endless: one loop a frame
    instant->start(0, [&calls](FlxTimer*) { ++calls; }, 0);
    step(0.016, 3);
    EXPECT_EQ(calls, 13);
}

TEST_F(FlxTimerTest, PausedTimeDoesNotCount) {
    int calls = 0;
    auto timer = hx::make<FlxTimer>();
    timer->start(1, [&calls](FlxTimer*) { ++calls; });
    step(0.5);
    FlxTimer::globalManager->forEach([](FlxTimer* t) { t->active = false; });
    // Far longer than the timer needs, so a call here would mean that paused time was counted.
    // After the pause the half second from before still stands, and another half completes it.
    step(5);
    EXPECT_EQ(calls, 0);
    timer->active = true;
    step(0.5);
    EXPECT_EQ(calls, 1);
}

TEST_F(FlxTimerTest, CallbackMayRestartItsTimer) {
    int calls = 0;
    auto timer = hx::make<FlxTimer>();
    // The timer is restarted from inside its own callback, so finishing must not undo the restart.
    // The calls come at 1, 1.5 and 2 seconds; the third does not restart it, and the last two
    // frames bring nothing more.
    timer->start(1, [&calls](FlxTimer* t) {
        if (++calls < 3) t->reset(0.5);
    });
    step(1);
    step(0.5, 4);
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(timer->finished);
}

TEST_F(FlxTimerTest, ReachableByName) {
    hx::Dynamic timer = hx::Type::createInstance(hx::Type::resolveClass("flixel.util.FlxTimer"),
                                                 hx::Dynamic(hx::make<hx::Array>()));
    ASSERT_TRUE(timer.is<FlxTimer>());
    int calls = 0;
    // A script callback is handed the timer as its only checked argument and has to return a
    // value, here null.
    hx::Dynamic callback(hx::function([&calls](hx::Args args) {
        EXPECT_TRUE(args[0].is<FlxTimer>());
        ++calls;
        return hx::Dynamic();
    }));
    // In order: seconds, callback and loop count. After one second the progress is 1 / 2, and
    // after two one loop of the two is left.
    auto args = hx::make<hx::Array>(std::vector<hx::Dynamic>{2.0, callback, 2});
    hx::Reflect::callMethod(timer, hx::Reflect::field(timer, "start"), hx::Dynamic(args));
    step(1);
    EXPECT_EQ(hx::Reflect::getProperty(timer, "progress"), hx::Dynamic(0.5));
    step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hx::Reflect::getProperty(timer, "loopsLeft"), hx::Dynamic(1));
    EXPECT_FALSE(hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("flixel.util.FlxTimer")), "globalManager")
                     .isNull());
}
