// The crash handler runs in a forked child with its own working folder: it must leave the
// report there, copy it to standard output and end the child with exit code 1.
#include "Main.hpp"
#include "openfl/display/LoaderInfo.hpp"
#include "openfl/events/UncaughtErrorEvent.hpp"
#include "hx/Exception.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

using files_test::readFile;
using files_test::TempFolder;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::StartsWith;

// Out of line and outside any namespace, so the report names this file at the throw.
[[gnu::noinline]] void kavroCrashThrower() {
    hx::throwValue(hx::Dynamic("boom"));
}

namespace {

// The ways a game goes down, each run in a child of its own; the undefined-behaviour checker
// must let them happen.
[[gnu::noinline, gnu::no_sanitize_undefined]] void writeToNull() {
    volatile int* volatile nowhere = nullptr;
    *nowhere = 1;
}

[[gnu::noinline, gnu::no_sanitize_undefined]] void callNull() {
    void (*volatile nowhere)() = nullptr;
    nowhere();
}

// Without end as far as the compiler can tell: the depth is read back through a volatile.
[[gnu::noinline, gnu::no_sanitize_undefined]] int recurse(int depth) {
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    volatile int deeper = depth + 1;
    return (deeper > 0 ? recurse(deeper) : 0) + frame[0];
}

[[gnu::noinline, gnu::no_sanitize_undefined]] void divideByZero() {
    volatile int one = 1, zero = 0;
    volatile int result = one / zero;
    (void)result;
}

#ifndef __SANITIZE_ADDRESS__
// A block too large for the per-thread caches is freed under the allocator's lock (taken once
// a second thread runs); freed twice, the allocator aborts while it still holds that lock.
void abortInsideTheAllocator() {
    std::thread([] { ::pause(); }).detach();
    void* volatile block = std::malloc(4000);
    void* volatile neighbour = std::malloc(16);
    std::free(block);
    std::free(block);
    std::free(neighbour);
}
#endif

void throwUncaught() {
    // No frame of the test runner may catch, or the stack would unwind before the hook.
    std::thread([] { kavroCrashThrower(); }).join();
}

struct Child {
    int exitCode = -1;
    int signal = 0;
    std::string out;
};

// Runs the game's crash handler for `fault` in a child whose working folder is `folder`.
Child crashIn(const std::string& folder, void (*fault)() = throwUncaught) {
    int pipeFds[2];
    EXPECT_EQ(::pipe(pipeFds), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::setenv("KAVRO_NO_ALERT", "1", 1);
        if (::chdir(folder.c_str()) != 0) ::_exit(99);
        openfl::LoaderInfo::installCrashHook();
        Main::armFaultReport();
        openfl::LoaderInfo::get_current()->uncaughtErrorEvents->addEventListener(
            openfl::UncaughtErrorEvent::UNCAUGHT_ERROR, hx::function([](hx::Args args) -> hx::Dynamic {
                auto* event = args[0].as<openfl::UncaughtErrorEvent>();
                Main::onCrash(event->error.toString().str(), event->stack);
            }));
        fault();
        ::_exit(98);
    }
    ::close(pipeFds[1]);
    Child child;
    char chunk[4096];
    for (ssize_t got; (got = ::read(pipeFds[0], chunk, sizeof chunk)) > 0;)
        child.out.append(chunk, static_cast<size_t>(got));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) child.exitCode = WEXITSTATUS(status);
    if (WIFSIGNALED(status)) child.signal = WTERMSIG(status);
    return child;
}

std::vector<std::string> reports(const std::string& crashFolder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(crashFolder))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(CrashReport, NameIsTheLocalTimeWithoutColonsOrSpaces) {
    std::tm at{};
    at.tm_year = 2024 - 1900;
    at.tm_mon = 0;
    at.tm_mday = 5;
    at.tm_hour = 13;
    at.tm_min = 45;
    at.tm_sec = 9;
    EXPECT_EQ(Main::crashReportName(at), "KavroEngine_2024-01-05_13'45'09.txt");
}

TEST(CrashReport, WritesTheReportCopiesItToStdoutAndExitsWithOne) {
    TempFolder folder;
    files_test::writeFile(folder / "crash/older.txt", "kept");
    const Child child = crashIn(folder.path());
    EXPECT_EQ(child.exitCode, 1);

    std::vector<std::string> names = reports(folder / "crash");
    ASSERT_EQ(names.size(), 2u) << "the older report stays beside the new one";
    std::erase(names, "older.txt");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_THAT(names[0], MatchesRegex("KavroEngine_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}'[0-9]{2}'[0-9]{2}\\.txt"));

    const std::string report = readFile(folder / ("crash/" + names[0]));
    // Frames from the throw outwards, named from the repository root.
    EXPECT_THAT(report, ContainsRegex("^[^\n ]+ \\(line [0-9]+\\)\n"));
    EXPECT_THAT(report, HasSubstr("tests/source/startup/CrashReportTest.cpp (line "));
    EXPECT_THAT(report, ContainsRegex("\\(line [0-9]+\\)\n\nUncaught Error: boom\nPlease report this error to "
                                      "[^\n]*https://[^\n]*\n\n> [^\n]+\n$"));
    const std::string message = report.substr(0, report.size() - 1);
    EXPECT_THAT(child.out, HasSubstr(message + "\n"));
    EXPECT_THAT(child.out, HasSubstr("Crash dump saved in crash/" + names[0] + "\n"));
}

TEST(CrashReport, AFolderThatCannotBeMadeStillGetsStdoutAndTheExitCode) {
    TempFolder folder;
    files_test::writeFile(folder / "crash", "a file where the folder should be");
    const Child child = crashIn(folder.path());
    EXPECT_EQ(child.exitCode, 1);
    EXPECT_THAT(child.out, HasSubstr("\nUncaught Error: boom\n"));
    EXPECT_THAT(child.out, testing::Not(HasSubstr("Crash dump saved in")));
    EXPECT_EQ(readFile(folder / "crash"), "a file where the folder should be");
}

// Every way down writes a report into crash/, copies it to standard output and ends the
// process; the read above returns only once no process holds the pipe.
TEST(CrashReport, EveryKindOfFaultIsReportedAndEndsTheProcess) {
    const struct {
        const char* name;
        void (*fault)();
        const char* error;
    } kinds[] = {
        {"a write through null", writeToNull, "Segmentation fault (SIGSEGV)"},
        {"a call through null", callNull, "Segmentation fault (SIGSEGV)"},
#ifndef __SANITIZE_ADDRESS__ // the sanitizer's own allocator reports a double free itself
        {"an abort inside the allocator", abortInsideTheAllocator, "Aborted (SIGABRT)"},
#endif
        {"a stack overflow", [] { recurse(0); }, "Segmentation fault (SIGSEGV)"},
        {"an integer division by zero", divideByZero, "Floating-point exception (SIGFPE)"},
        {"abort", [] { std::abort(); }, "Aborted (SIGABRT)"},
        {"an uncaught exception", throwUncaught, "Uncaught Error: boom"},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        const Child child = crashIn(folder.path(), kind.fault);
        EXPECT_TRUE(child.exitCode == 1 || child.signal != 0) << "exit " << child.exitCode;
        EXPECT_THAT(child.out, HasSubstr(kind.error));
        ASSERT_TRUE(std::filesystem::is_directory(folder / "crash"));
        const std::vector<std::string> names = reports(folder / "crash");
        ASSERT_EQ(names.size(), 1u);
        const std::string report = readFile(folder / ("crash/" + names[0]));
        EXPECT_THAT(report, HasSubstr(kind.error));
        EXPECT_THAT(report, HasSubstr("\nPlease report this error to "));
        EXPECT_THAT(child.out, HasSubstr("Crash dump saved in crash/" + names[0] + "\n"));
    }
}

TEST(CrashReport, AFaultReportNamesTheFaultingCode) {
    for (void (*fault)() : {writeToNull, callNull}) {
        TempFolder folder;
        const Child child = crashIn(folder.path(), fault);
        EXPECT_EQ(child.exitCode, 1) << "the symbolized report replaced the plain one and ended the game";
        const std::vector<std::string> names = reports(folder / "crash");
        ASSERT_EQ(names.size(), 1u);
        EXPECT_THAT(readFile(folder / ("crash/" + names[0])),
                    AllOf(StartsWith("tests/source/startup/CrashReportTest.cpp (line "),
                          HasSubstr("\nUncaught Error: Segmentation fault (SIGSEGV)\n")));
    }
}

} // namespace
