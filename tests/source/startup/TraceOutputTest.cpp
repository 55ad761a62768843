// The game binary with its standard output on a pipe, as under a log file or `tail -f`: a line a
// script prints must arrive while the game still runs, not when it exits. The game gets an X
// server of its own, so the keys and clicks that lead it into a song reach no other window.
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A program started with this environment on top of ours, in `folder` when one is given.
pid_t start(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& folder = "", int stdoutFd = -1) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    std::vector<std::string> environment(env);
    for (char** e = environ; *e; ++e)
        environment.emplace_back(*e);
    std::vector<char*> argv, envp;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    for (const std::string& e : environment)
        envp.push_back(const_cast<char*>(e.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

int finish(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

void stop(pid_t pid) {
    if (pid <= 0) return;
    ::kill(pid, SIGKILL);
    finish(pid);
}

bool onPath(const char* tool) {
    const pid_t pid = start({"sh", "-c", std::string("command -v ") + tool + " >/dev/null"}, {});
    const int status = pid > 0 ? finish(pid) : -1;
    return status == 0;
}

// An Xvfb of its own; the display name, or empty when none started.
std::string startDisplay(pid_t& server) {
    int fds[2];
    if (::pipe(fds) != 0) return "";
    server = start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                   {});
    ::close(fds[1]);
    std::string number;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    ::close(fds[0]);
    return number.empty() ? "" : ":" + number;
}

TEST(TraceOutput, AScriptsLineReachesAPipeWhileTheGameRunsAndAQuitEndsCleanly) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
    files_test::TempFolder work, data;
    fs::create_directory_symlink(fs::path(KAVRO_SOURCE_DIR) / "assets", fs::path(work.path()) / "assets");
    fs::create_directories(fs::path(work.path()) / "mods/scripts");
    {
        std::ofstream script(work / "mods/scripts/trace.lua");
        // The song tells the test to stop pressing keys and refuses the pause a late Enter asks
        // for; it prints its line a while later, after everything that flushes on its own.
        script << "local frames = 0\n"
                  "function onCreatePost() saveFile('in-song.txt', 'yes') end\n"
                  "function onPause() return Function_Stop end\n"
                  "function onUpdatePost()\n"
                  "  frames = frames + 1\n"
                  "  if frames == 120 then print('trace from the song') end\n"
                  "end\n";
    }
    pid_t server = -1;
    const std::string display = startDisplay(server);
    ASSERT_FALSE(display.empty()) << "no X server";

    int out[2];
    ASSERT_EQ(::pipe2(out, O_CLOEXEC), 0);
    const std::vector<std::string> env = {"DISPLAY=" + display, "XDG_DATA_HOME=" + data.path(),
                                          "HOME=" + data.path(), "ALSOFT_DRIVERS=null",
                                          "SDL_AUDIODRIVER=dummy", "KAVRO_NO_ALERT=1"};
    const pid_t game = start({KAVRO_GAME_BINARY}, env, work.path(), out[1]);
    ::close(out[1]);
    ASSERT_GT(game, 0);

    // Enter passes the splash, the warning and the title; the logo on the main menu starts its
    // song. A bounded wait, so a game that never prints ends the test.
    std::string seen;
    bool running = true;
    const fs::path inSong = fs::path(work.path()) / "mods/in-song.txt";
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (seen.find("trace from the song\n") == std::string::npos && std::chrono::steady_clock::now() < giveUp) {
        if (!fs::exists(inSong)) {
            const pid_t keys = start({"xdotool", "key", "Return", "mousemove", "640", "240", "click", "1"},
                                     {"DISPLAY=" + display});
            if (keys > 0) finish(keys);
        }
        pollfd ready{out[0], POLLIN, 0};
        while (::poll(&ready, 1, 1000) > 0) {
            char chunk[4096];
            const ssize_t got = ::read(out[0], chunk, sizeof chunk);
            if (got <= 0) break;
            seen.append(chunk, static_cast<size_t>(got));
            ready.revents = 0;
        }
        int status = 0;
        if (::waitpid(game, &status, WNOHANG) == game) {
            running = false;
            break;
        }
    }
    EXPECT_TRUE(fs::exists(inSong)) << "the song never started";
    EXPECT_TRUE(running) << "the game ended early:\n" << seen;
    EXPECT_NE(seen.find("trace from the song\n"), std::string::npos) << "read so far:\n" << seen;
    if (running) {
        // A quit request, as the desktop sends it: the game closes its last state and exits.
        ::kill(game, SIGTERM);
        int status = 0;
        const auto quitBy = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (::waitpid(game, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < quitBy)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::chrono::steady_clock::now() >= quitBy) stop(game);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    ::close(out[0]);
    stop(server);
}

} // namespace
