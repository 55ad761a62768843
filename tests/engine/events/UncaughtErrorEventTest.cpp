/*
 * Checks how uncaught errors reach listeners on the application's shared LoaderInfo. Most tests
 * call reportUncaught() directly, either inside a catch block or with no exception active, and
 * look at the event a scoped listener received. The death test takes the whole route instead: it
 * installs the crash hook in a child process and lets an exception escape from a thread.
 */
#include "openfl/events/UncaughtErrorEvent.hpp"
#include "hx/Anon.hpp"
#include "hx/Exception.hpp"
#include "hx/Function.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/LoaderInfo.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

#include <unistd.h>

using openfl::LoaderInfo;
using openfl::UncaughtErrorEvent;

// Out of line and outside any namespace, so it appears in the stack under this name.
[[gnu::noinline]] void kavroEscapingThrower() {
    hx::throwValue(hx::Dynamic("escaped"));
}

namespace {

// Listens on the application's loader info for as long as it lives.
class Listening {
public:
    // The same listener value is kept for removal. Since the dispatcher is shared by the whole
    // process, a listener left behind would later run with references to the locals of a finished
    // test.
    explicit Listening(std::function<void(UncaughtErrorEvent&)> body)
        : listener_(hx::function([body = std::move(body)](hx::Args args) {
              body(*args[0].as<UncaughtErrorEvent>());
              return hx::Dynamic();
          })) {
        errors().addEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, listener_);
    }
    ~Listening() { errors().removeEventListener(UncaughtErrorEvent::UNCAUGHT_ERROR, listener_); }

private:
    static openfl::EventDispatcher& errors() { return *LoaderInfo::get_current()->uncaughtErrorEvents; }
    hx::Dynamic listener_;
};

TEST(UncaughtErrorEvent, CarriesTheThrownValueAndTheStack) {
    auto record = hx::make<hx::Anon>();
    const struct {
        const char* name;
        hx::Dynamic thrown;
    } cases[] = {{"string", hx::Dynamic("boom")}, {"number", hx::Dynamic(7)}, {"object", hx::Dynamic(record)}};
    const std::vector<hx::StackFrame> stack = {{"f()", "source/Main.cpp", 3, 0, 0x10}, {"g()", "", 0, 0, 0x20}};
    for (const auto& c : cases) {
        hx::Dynamic seen;
        size_t frames = 0;
        Listening listening([&](UncaughtErrorEvent& e) {
            seen = e.error;
            frames = e.stack.size();
        });
        try {
            hx::throwValue(c.thrown);
        } catch (...) {
            // Called while the exception is still being handled, which is how the event gets the
            // original value: the error must equal the thrown string, number or object, not "text
            // form".
            LoaderInfo::reportUncaught("text form", stack);
        }
        EXPECT_TRUE(seen == c.thrown) << c.name;
        EXPECT_EQ(frames, stack.size()) << c.name;
    }
}

TEST(UncaughtErrorEvent, WithNothingInFlightTheErrorIsTheMessage) {
    hx::Dynamic seen;
    Listening listening([&](UncaughtErrorEvent& e) { seen = e.error; });
    // No catch block is active here, so the message itself has to stand in for the thrown value.
    LoaderInfo::reportUncaught("Segmentation fault (SIGSEGV)", {});
    EXPECT_EQ(seen.toString().str(), "Segmentation fault (SIGSEGV)");
}

TEST(UncaughtErrorEvent, EveryDisplayObjectSharesTheLoaderInfo) {
    auto sprite = hx::make<openfl::Sprite>();
    EXPECT_EQ(sprite->get_loaderInfo(), LoaderInfo::get_current());
    EXPECT_TRUE(LoaderInfo::get_current()->uncaughtErrorEvents);
}

TEST(UncaughtErrorEventDeathTest, AnErrorThatEscapesReachesListenersWithTheThrowPoint) {
    // The statement runs in a child process, so neither the hook nor the exit touches the test
    // runner. The listener ends the child with code 1, and the output it wrote to stderr is then
    // matched.
    EXPECT_EXIT(
        {
            LoaderInfo::installCrashHook();
            Listening listening([](UncaughtErrorEvent& e) {
                std::fprintf(stderr, "error: %s\n", e.error.toString().c_str());
                for (const hx::StackFrame& f : e.stack)
                    std::fprintf(stderr, "frame: %s\n", f.function.c_str());
                std::fflush(stderr);
                // Ends the process from inside the listener, so the join below never returns;
                // _exit flushes no stdio buffers, hence the flush before it.
                _exit(1);
            });
            // A thread of its own: no frame of the test runner may catch it.
            std::thread([] { kavroEscapingThrower(); }).join();
        },
        testing::ExitedWithCode(1),
        testing::AllOf(testing::HasSubstr("error: escaped"), testing::ContainsRegex("frame: kavroEscapingThrower")));
}

} // namespace
