// The smoothed sound clock over a simulated device whose position moves in mixer periods.
#include "flixel/sound/SoundClock.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using flixel::SoundClock;

namespace {

using Clock = SoundClock::Clock;
using std::chrono::microseconds;

// A device mixing every `periodMs` of real time at `rate`: its report is the heard position
// as of its last mix.
struct Device {
    double periodMs;
    double rate = 1;
    double startMs = 0;   // real time the sound is first heard
    double stalledFrom = 1e300, stalledFor = 0;

    double truth(double realMs) const {
        double heard = std::max(realMs - startMs, 0.0);
        if (heard > stalledFrom) heard = std::max(stalledFrom, heard - stalledFor);
        return heard * rate;
    }
    double report(double realMs) const { return truth(std::floor(realMs / periodMs) * periodMs); }
};

Clock::time_point at(double realMs) {
    return Clock::time_point() + microseconds(static_cast<long long>(realMs * 1000));
}

struct Reader {
    explicit Reader(double everyMs) : everyMs(everyMs) {}

    double everyMs;
    SoundClock clock;
    double next = 0;
    double value = 0;
    bool backwards = false;

    void tick(const Device& device, double realMs) {
        if (realMs < next) return;
        next += everyMs;
        const double read = clock.read(device.report(realMs), device.rate, at(realMs));
        backwards = backwards || read < value;
        value = read;
    }
};

struct Case {
    double periodMs;
    double rate;
    double fastEveryMs, slowEveryMs;
};

std::string name(const Case& c) {
    return "period" + std::to_string(static_cast<int>(c.periodMs)) + "_rate" +
           std::to_string(static_cast<int>(c.rate * 10)) + "_reads" + std::to_string(static_cast<int>(c.slowEveryMs));
}

class SoundClockTest : public testing::TestWithParam<Case> {};

} // namespace

// Two sounds mixed together, one read all the time and one once a frame (or less): they read
// the same time, close to what is heard, whatever the mixer's period, and never go back.
TEST_P(SoundClockTest, SoundsMixedTogetherReadTheSameTime) {
    const Case c = GetParam();
    const Device device{c.periodMs, c.rate, 60};
    Reader fast{c.fastEveryMs}, slow{c.slowEveryMs};
    fast.clock.reset(0, at(0));
    slow.clock.reset(0, at(0));
    double worstApart = 0, worstBehind = 0, worstAhead = 0;
    for (double t = 0; t < 60000; t += 0.25) {
        fast.tick(device, t);
        slow.tick(device, t);
        if (t < 2000 || std::fmod(t, c.slowEveryMs) != 0) continue;
        worstApart = std::max(worstApart, std::abs(fast.value - slow.value));
        worstBehind = std::max(worstBehind, device.truth(t) - slow.value);
        worstAhead = std::max(worstAhead, fast.value - device.truth(t));
    }
    EXPECT_FALSE(fast.backwards);
    EXPECT_FALSE(slow.backwards);
    EXPECT_LT(worstApart, 8 * c.rate);
    EXPECT_LT(worstBehind, 10 * c.rate) << "the steps' tops, not their middle";
    EXPECT_LT(worstAhead, 1 * c.rate);
}

INSTANTIATE_TEST_SUITE_P(Periods, SoundClockTest,
                         testing::Values(Case{5, 1, 1, 16}, Case{23.2, 1, 1, 16}, Case{23.2, 1.5, 2, 16},
                                         Case{46.4, 1, 1, 16}, Case{23.2, 1, 4, 7}),
                         [](const testing::TestParamInfo<Case>& info) { return name(info.param); });

TEST(SoundClockEvents, HoldsThroughAStartAndAStallAndSnapsOnASeek) {
    Device device{23.2, 1, 70};
    device.stalledFrom = 1000;
    device.stalledFor = 300;
    SoundClock clock;
    clock.reset(0, at(0));
    double last = 0;
    for (double t = 0; t < 2000; t += 4) {
        const double v = clock.read(device.report(t), 1, at(t));
        ASSERT_GE(v, last) << "at " << t;
        if (t < 70) {
            EXPECT_EQ(v, 0) << "nothing heard yet";
        }
        // Through the stall the clock waits where it was, never far past what is heard.
        EXPECT_LT(v - device.truth(t), 62) << "at " << t;
        last = v;
    }
    EXPECT_NEAR(last, device.truth(2000), 10);

    // A jump the clock did not make (a loop, or a seek of the device) is taken at once.
    EXPECT_NEAR(clock.read(200, 1, at(2004)), 200, 1e-9);
    EXPECT_NEAR(clock.read(5000, 1, at(2008)), 5000, 1e-9);
}
