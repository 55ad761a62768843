// The frame limiter never hands a frame back before it is due, whichever way it waits.
#include "flixel/FlxGame.hpp"
#include "flixel/FlxState.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

TEST(FrameLimiter, ReturnsNoEarlierThanTheDeadline) {
    // Within the spin, within the naps, past the long sleep, and a deadline already gone.
    for (Clock::duration wait :
         {Clock::duration(50us), Clock::duration(600us), Clock::duration(4ms), -Clock::duration(1s)}) {
        const Clock::time_point deadline = Clock::now() + wait;
        flixel::FlxGame::waitUntil(deadline);
        EXPECT_GE(Clock::now(), deadline) << std::chrono::duration<double, std::micro>(wait).count() << " µs";
    }
}

} // namespace
