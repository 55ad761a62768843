// The player's events: listener order, priority, one-shot listeners and changes while raised.
#include "hxvlc/util/VideoEvent.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using hxvlc::VideoEvent;

// Each call builds a new function object, so two appenders with the same letter still count as
// different listeners. The log is captured by reference and must outlive every dispatch.
hx::Ref<hx::Function> appender(std::string& log, char c) {
    return hx::function([&log, c](hx::Args) {
        log += c;
        return hx::Dynamic();
    });
}

TEST(VideoEvent, RunsByPriorityThenInOrderAddedAndOnceListenersOnce) {
    auto event = hx::make<VideoEvent>();
    std::string log;
    event->add(appender(log, 'a'));
    event->add(appender(log, 'b'), true);
    // Priority 5 puts c ahead of a and b, which were added earlier. The first dispatch writes
    // "cabd"; b is then gone, so the second adds "cad".
    event->add(appender(log, 'c'), false, 5);
    event->add(std::function<void()>([&] { log += 'd'; }));
    event->dispatch();
    event->dispatch();
    EXPECT_EQ(log, "cabdcad");
}

TEST(VideoEvent, SameFunctionIsOneListenerAndCanBeRemoved) {
    auto event = hx::make<VideoEvent>();
    std::string log;
    auto f = appender(log, 'x');
    event->add(f);
    // The function is already registered, so asking for a one-shot listener here adds no second
    // entry.
    event->add(f, true);
    EXPECT_EQ(event->get_numListeners(), 1);
    EXPECT_TRUE(event->has(f));
    event->remove(f);
    EXPECT_FALSE(event->has(f));
    event->dispatch();
    EXPECT_EQ(log, "");
}

TEST(VideoEvent, ChangesDuringDispatch) {
    auto event = hx::make<VideoEvent>();
    std::string log;
    auto later = appender(log, 'l');
    event->add(std::function<void()>([&] {
        log += 'r';
        event->remove(later);           // not called by this dispatch
        event->add(appender(log, 'n')); // waits for the next one
    }));
    event->add(later);
    event->dispatch();
    EXPECT_EQ(log, "r");
    log.clear();
    event->removeAll();
    event->add(std::function<void()>([&] { event = nullptr; })); // drops the last reference
    // The listener empties event while dispatch is still running, so the call goes through a raw
    // pointer and dispatch must finish without the caller's reference.
    VideoEvent* raw = event.get();
    raw->dispatch();
    EXPECT_FALSE(event);
}

} // namespace
