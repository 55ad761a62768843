#include "hx/CallStack.hpp"
#include "hx/Exception.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <thread>

#include <unistd.h>

using namespace hx;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

// Out of line and outside any namespace, so each appears in the stack under this name.
[[gnu::noinline]] void kavroTestThrower() {
    throwValue(Dynamic("boom"));
}
// A deliberate fault, which the undefined-behaviour checker must let happen.
[[gnu::noinline, gnu::no_sanitize_undefined]] void kavroTestFaulter() {
    volatile int* volatile nowhere = nullptr; // read at run time, so the write cannot be dropped
    *nowhere = 1;
}
[[gnu::noinline]] std::vector<StackFrame> kavroTestCapture() {
    return CallStack::callStack();
}

namespace {

bool hasFunction(const std::vector<StackFrame>& frames, std::string_view name) {
    for (const StackFrame& f : frames)
        if (f.function.find(name) != std::string::npos) return true;
    return false;
}

// Writes what the hook saw to stderr, where the death test reads it, then leaves
// the way the game's handler will.
void reportAndExit(const std::string& message, const std::vector<StackFrame>& stack) {
    std::fprintf(stderr, "hook: %s\n", message.c_str());
    for (const StackFrame& f : stack)
        std::fprintf(stderr, "frame: %s\n", f.function.c_str());
    std::fflush(stderr);
    _exit(3);
}

void reportAndReturn(const std::string& message, const std::vector<StackFrame>&) {
    std::fprintf(stderr, "hook: %s\n", message.c_str());
}

// No frame of the test runner may catch, or the stack would unwind before terminate runs.
void throwUncaught() {
    std::thread([] { kavroTestThrower(); }).join();
}

} // namespace

TEST(CallStack, CurrentStackStartsAtTheCaller) {
    std::vector<StackFrame> frames = kavroTestCapture();
    ASSERT_FALSE(frames.empty());
    EXPECT_THAT(frames.front().function, HasSubstr("kavroTestCapture"));
    EXPECT_FALSE(hasFunction(frames, "hx::CallStack::callStack"));
    EXPECT_NE(frames.front().address, 0u);
}

TEST(CallStack, FormatStripsTheSourceRoot) {
    StackFrame positioned{"f()", "/src/kavro/source/Main.cpp", 42, 7, 0x1234};
    EXPECT_EQ(CallStack::format(positioned, "/src/kavro"), "source/Main.cpp (line 42)");
    EXPECT_EQ(CallStack::format(positioned, "/src/kavro/"), "source/Main.cpp (line 42)");
    EXPECT_EQ(CallStack::format(positioned, "/elsewhere"), "/src/kavro/source/Main.cpp (line 42)");
    StackFrame raw{"g()", "", 0, 0, 0xbeef};
    EXPECT_EQ(CallStack::format(raw, "/src/kavro"), "g() [0xbeef]");
}

TEST(CallStackDeathTest, UncaughtExceptionReachesTheHookWithTheThrowPoint) {
    EXPECT_EXIT(
        {
            CallStack::setCrashHook(reportAndExit);
            throwUncaught();
        },
        testing::ExitedWithCode(3), AllOf(HasSubstr("hook: boom"), ContainsRegex("frame: kavroTestThrower")));
}

TEST(CallStackDeathTest, FaultSignalReachesTheHookWithTheFaultingFunction) {
    EXPECT_EXIT(
        {
            CallStack::setCrashHook(reportAndExit);
            kavroTestFaulter();
        },
        testing::ExitedWithCode(3),
        AllOf(HasSubstr("hook: Segmentation fault"), ContainsRegex("frame: kavroTestFaulter")));
}

TEST(CallStackDeathTest, HookRunsOnceAndTheCrashStillEndsTheProcess) {
    // The terminate handler aborts after the hook returns; the abort must not report again.
    EXPECT_EXIT(
        {
            CallStack::setCrashHook(reportAndReturn);
            throwUncaught();
        },
        testing::KilledBySignal(SIGABRT), AllOf(HasSubstr("hook: boom"), Not(ContainsRegex("hook:.*\n.*hook:"))));
}
