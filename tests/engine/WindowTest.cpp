/*
 * Checks the application's window together with the event pump, stage, clipboard and timer around
 * it. Tests that change the window's title or size put the old value back before they end. Window
 * events are waited for in the pump and then handed to a locally built Stage through handleEvent,
 * so a test decides when the stage learns of them.
 */
#include "Headless.hpp"

#include "hx/Function.hpp"
#include "lime/system/Clipboard.hpp"
#include "lime/system/System.hpp"
#include "openfl/display/Stage.hpp"

#include <gtest/gtest.h>

namespace {

TEST(Window, OpensWithTheProjectConfiguration) {
    lime::Application& app = testing_engine::application();
    EXPECT_EQ(app.window().get_title(), "QUIB26");
    EXPECT_EQ(app.window().get_width(), 1280);
    EXPECT_EQ(app.window().get_height(), 720);
    EXPECT_FALSE(app.window().get_fullscreen());
    EXPECT_EQ(app.window().get_frameRate(), 30);
    // The rate depends on the display, so it just has to be positive.
    EXPECT_GT(app.window().displayRefreshRate(), 0);
    EXPECT_EQ(app.config().company, "QUIB26");
    EXPECT_EQ(app.config().file, "QUIB26");
    app.window().set_title("QUIB26 test");
    EXPECT_EQ(app.window().get_title(), "QUIB26 test");
    app.window().set_title("QUIB26");
}

TEST(Window, ResizeArrivesAsAnEventAndTheStageFollows) {
    lime::Application& app = testing_engine::application();
    hx::Ref<openfl::Stage> stage = hx::make<openfl::Stage>(app.window().get_width(), app.window().get_height());
    int resized = 0;
    stage->addEventListener(openfl::Event::RESIZE, hx::function([&](hx::Args) {
                                ++resized;
                                return hx::Dynamic();
                            }));
    app.window().resize(800, 600);
    lime::Event event;
    // The predicate asks for a width of 800, so a resize event with another width does not end the
    // wait. ASSERT stops the test here because the checks below read the event that was filled in.
    ASSERT_TRUE(testing_engine::waitForEvent(
        [](const lime::Event& e) { return e.type == lime::EventType::WindowResize && e.x == 800; }, &event));
    EXPECT_EQ(event.y, 600);
    EXPECT_GT(event.timestamp, 0u);
    // The stage starts at the window's size, so 800 by 600 is a real change and the listener
    // counts 1.
    stage->handleEvent(event);
    EXPECT_EQ(resized, 1);
    EXPECT_EQ(stage->get_stageWidth(), 800);
    EXPECT_EQ(stage->get_stageHeight(), 600);
    stage->handleEvent(event); // the same size again is no change
    EXPECT_EQ(resized, 1);

    // Returns to the configured size, and waits for its event so that the resize is not still
    // under way when the test ends.
    app.window().resize(1280, 720);
    EXPECT_TRUE(testing_engine::waitForEvent(
        [](const lime::Event& e) { return e.type == lime::EventType::WindowResize && e.x == 1280; }));
}

TEST(Window, QueueHandsBackEventsInOrder) {
    lime::EventPump& events = testing_engine::application().events();
    lime::Event event;
    // Empties the queue first: an event left over from the window would come out before the two
    // pushed below and break the order checks.
    while (events.poll(event)) {
    }
    lime::Event down;
    down.type = lime::EventType::KeyDown;
    down.scancode = 4;
    down.repeat = true;
    // Must come back as 1234, which shows that the queue keeps the sender's time and does not
    // stamp its own.
    down.timestamp = 1234;
    lime::Event text;
    text.type = lime::EventType::TextInput;
    text.text = "é";
    events.push(down);
    events.push(text);
    ASSERT_TRUE(events.poll(event));
    EXPECT_EQ(event.type, lime::EventType::KeyDown);
    EXPECT_TRUE(event.repeat);
    EXPECT_EQ(event.timestamp, 1234u);
    ASSERT_TRUE(events.poll(event));
    EXPECT_EQ(event.text, "é");
    EXPECT_FALSE(events.poll(event));
}

TEST(Window, FocusChangesReachTheStage) {
    hx::Ref<openfl::Stage> stage = hx::make<openfl::Stage>(10, 10);
    // Focus is lost first, so the true at the end has to come from the gained event and not from
    // the stage's starting state.
    lime::Event lost;
    lost.type = lime::EventType::FocusLost;
    stage->handleEvent(lost);
    EXPECT_FALSE(stage->get_focused());
    lime::Event gained;
    gained.type = lime::EventType::FocusGained;
    stage->handleEvent(gained);
    EXPECT_TRUE(stage->get_focused());
}

TEST(Window, ClipboardKeepsText) {
    testing_engine::application();
    lime::Clipboard::set_text("chart section 4");
    EXPECT_EQ(lime::Clipboard::get_text().str(), "chart section 4");
}

TEST(Window, TimerNeverRunsBackwards) {
    const double first = lime::System::getTimer();
    const double second = lime::System::getTimer();
    // Two calls close together may read the same value, so equality is allowed.
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first);
}

} // namespace

namespace {

TEST(Window, AlertWithoutABoxGoesToStderrAndReturns) {
    // Fetched before the capture starts, so output from starting the application cannot end up in
    // the captured text.
    lime::Application& app = testing_engine::application(); // sets KAVRO_NO_ALERT
    ::testing::internal::CaptureStderr();
    app.window().alert("Uncaught Error: test", "Error!");
    const std::string text = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Error!"), std::string::npos);
    EXPECT_NE(text.find("Uncaught Error: test"), std::string::npos);
}

} // namespace
