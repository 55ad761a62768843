// The error box runs as a program of its own: the game waits for it, and when the game is
// ended while the box is open, the box goes too. A stand-in "zenity" on PATH records its
// arguments and its process id, then waits to be closed.
#include "lime/ui/MessageBox.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using files_test::readFile;
using files_test::TempFolder;
using files_test::writeFile;

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        path_ = path ? path : "";
        ::setenv("PATH", tools_.path().c_str(), 1);
    }
    void TearDown() override { ::setenv("PATH", path_.c_str(), 1); }

    // A stand-in tool: writes its arguments, one a line, and its pid, then runs `then`.
    void tool(const std::string& name, const std::string& then) {
        const std::string file = tools_ / name;
        writeFile(file, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"" + (tools_ / name) + ".args\"\necho $$ > \"" +
                            (tools_ / name) + ".pid\"\n" + then + "\n");
        ::chmod(file.c_str(), 0755);
    }
    std::string recorded(const std::string& name, const char* what) { return readFile(tools_ / (name + what)); }

    TempFolder tools_;
    std::string path_;
};

// Ended: no such process, or one that only waits to be reaped (which is not our child to reap).
bool gone(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(in, stat);
    const size_t close = stat.rfind(')');
    return stat.empty() || (close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z');
}

TEST_F(MessageBoxTest, ShowsTheTextAsItIsAndWaitsForTheBox) {
    tool("zenity", "exit 0");
    EXPECT_TRUE(lime::MessageBox::showError("Error!", "Uncaught Error: <b>boom</b> 100%"));
    EXPECT_EQ(recorded("zenity", ".args"), "--error\n--no-markup\n--title=Error!\n--text=Uncaught Error: <b>boom</b> 100%\n");
}

TEST_F(MessageBoxTest, KdialogStandsInWithoutZenityAndNeitherIsReported) {
    EXPECT_FALSE(lime::MessageBox::showError("Error!", "text"));
    tool("kdialog", "exit 0");
    EXPECT_TRUE(lime::MessageBox::showError("Error!", "text"));
    EXPECT_EQ(recorded("kdialog", ".args"), "--title\nError!\n--error\ntext\n");
}

TEST_F(MessageBoxTest, TheBoxEndsWithTheGameThatShowedIt) {
    tool("zenity", "exec /bin/sleep 300");
    const pid_t game = ::fork();
    if (game == 0) {
        lime::MessageBox::showError("Error!", "the game is gone");
        ::_exit(0);
    }
    // The box is up once it has written its pid.
    const std::string pidFile = tools_ / "zenity.pid";
    for (int i = 0; i < 2000 && !std::filesystem::exists(pidFile); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(std::filesystem::exists(pidFile));
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the pid is written before the exec
    const pid_t box = static_cast<pid_t>(std::stol(recorded("zenity", ".pid")));
    EXPECT_FALSE(gone(box));
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    // The box is the game's child, not ours: it is gone once the kernel has delivered its signal
    // and the init process has reaped it.
    for (int i = 0; i < 2000 && !gone(box); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(gone(box)) << "the box outlived the game";
    if (!gone(box)) ::kill(box, SIGKILL);
}

} // namespace
