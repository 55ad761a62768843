// Key-event stamps: the X server's own time of a key where it has one, the engine's clock
// otherwise, and the age of a stamp as the judging reads it. The platform cases send keys to
// the test's own window on its X display and are skipped without one.
#include "../Headless.hpp"
#include "XKeyboard.hpp"

#include "lime/app/ServerKeyTime.hpp"
#include "lime/system/TimeSource.hpp"

#include <SDL2/SDL_scancode.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;
using lime::TimeSource;

TEST(KeyStamp, TakesTheServerTimeOnlyWhenItIsThisMachinesClock) {
    struct Case {
        uint32_t server, read, stamp;
    };
    const Case cases[] = {
        {1000, 1000, 1000},                // read the moment it was stamped
        {1000, 1040, 1000},                // read a frame later
        {1000, 5999, 1000},                // after a long stall
        {1000, 7000, 7000},                // too old to be this clock's: another machine's server
        {1001, 1000, 1000},                // after the read: another clock
        {0xFFFFFFF0u, 0x10u, 0xFFFFFFF0u}, // across the 32-bit wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.server << " read at " << c.read);
        EXPECT_EQ(lime::keyStamp(c.server, c.read), c.stamp);
    }
}

TEST(KeyStamp, AgeIsFromTheMiddleOfTheStampsMillisecond) {
    const TimeSource::Clock::time_point at(std::chrono::milliseconds(0x100000005) + 750us);
    TimeSource::hold(at);
    const uint32_t now = TimeSource::ticks();
    EXPECT_EQ(now, 5u); // 32-bit milliseconds of the clock
    EXPECT_DOUBLE_EQ(TimeSource::msSince(now), 0.25);
    EXPECT_DOUBLE_EQ(TimeSource::msSince(now - 10), 10.25);
    EXPECT_DOUBLE_EQ(TimeSource::msSince(0xFFFFFFFEu), 7.25); // stamped before the wrap
    EXPECT_EQ(TimeSource::msSince(now + 3), 0);               // not passed yet
    TimeSource::release();
}

class XKeyStamp : public ::testing::Test {
protected:
    void SetUp() override {
        if (!keyboard.ok()) GTEST_SKIP() << "no X display with the XTEST extension";
        drain();
    }
    void TearDown() override {
        if (!keyboard.ok()) return;
        for (const KeySym key : {XK_a, XK_s})
            keyboard.send(key, false, TimeSource::ticks());
        drain();
    }
    static void drain() {
        lime::EventPump& events = testing_engine::application().events();
        events.pump();
        for (lime::Event e; events.poll(e);) {
        }
    }
    static bool keyDown(const lime::Event& e, SDL_Scancode key) {
        return e.type == lime::EventType::KeyDown && e.scancode == key;
    }

    // After the window: the keyboard finds it.
    lime::Application& app = testing_engine::application();
    testing_engine::XKeyboard keyboard;
};

// The frame was busy when the key went down: it is read a frame later, stamped when it went down.
TEST_F(XKeyStamp, AKeyReadLateKeepsTheServersStamp) {
    const uint32_t wentDown = TimeSource::ticks() - 3;
    keyboard.send(XK_a, true, wentDown);
    std::this_thread::sleep_for(60ms);
    lime::Event event;
    ASSERT_TRUE(testing_engine::waitForEvent([](const lime::Event& e) { return keyDown(e, SDL_SCANCODE_A); }, &event));
    EXPECT_EQ(event.timestamp, wentDown);
}

// The frame limiter's sleep reads a key the moment it arrives: it is queued by the end of the
// wait with no pump after it.
TEST_F(XKeyStamp, AKeyPressedDuringTheWaitIsReadInTheWait) {
    std::thread presser([this] {
        std::this_thread::sleep_for(20ms);
        keyboard.send(XK_s, true, TimeSource::ticks());
    });
    app.events().sleepUntil(TimeSource::Clock::now() + 1s);
    presser.join();
    bool queued = false;
    for (lime::Event e; app.events().poll(e);)
        queued = queued || keyDown(e, SDL_SCANCODE_S);
    EXPECT_TRUE(queued);
}

} // namespace
