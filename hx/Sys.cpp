/*
 * Gives scripts the process environment, child processes, console output and clocks through POSIX
 * and standard library calls. Output from print and println collects in stdout's buffer, which
 * command flushes before it forks. The start time is a static taken once, and millisSinceStart
 * measures from it on the steady clock.
 */
#include "hx/Sys.hpp"

#include "hx/Exception.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace hx {

namespace {
// Taken while static objects are set up, before main runs.
const auto startTime = std::chrono::steady_clock::now();
} // namespace

String Sys::getEnv(const String& name) {
    const char* v = std::getenv(name.c_str());
    return v ? String(v) : String();
}

void Sys::putEnv(const String& name, const String& value) {
    // Null and empty differ: an empty value leaves the variable set, to an empty text.
    if (value.isNull())
        unsetenv(name.c_str());
    else
        setenv(name.c_str(), value.c_str(), 1);
}

String Sys::getCwd() {
    std::string cwd = std::filesystem::current_path().string();
    if (!cwd.ends_with('/')) cwd.push_back('/');
    return String(std::move(cwd));
}

void Sys::setCwd(const String& path) {
    if (::chdir(path.c_str()) != 0)
        throw Exception(Dynamic(String(std::string("Could not change the working folder to ").append(path.view()))));
}

int Sys::command(const String& cmd, const std::vector<String>& args) {
    std::vector<char*> argv;
    // execvp wants non-const pointers but does not write through them. They are borrowed from
    // `cmd` and `args`, which outlive the call.
    argv.push_back(const_cast<char*>(cmd.c_str()));
    for (const String& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    // execvp finds the end of the list by this null.
    argv.push_back(nullptr);
    std::fflush(nullptr); // or the child would write our buffered output a second time
    pid_t pid = fork();
    if (pid < 0) return 127;
    if (pid == 0) {
        execvp(argv[0], argv.data());
        // Reached only when execvp fails. _exit skips the exit handlers and buffers copied from
        // the parent.
        _exit(127);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        // A signal can interrupt the wait while the child still runs, so EINTR waits again.
        if (errno != EINTR) return 127;
    }
    // A child ended by signal 9 answers 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

void Sys::exit(int code) {
    std::exit(code);
}

void Sys::print(const Dynamic& v) {
    String text = v.toString();
    std::fwrite(text.view().data(), 1, text.view().size(), stdout);
}

void Sys::println(const Dynamic& v) {
    print(v);
    std::fputc('\n', stdout);
}

void Sys::sleep(double seconds) {
    // Zero, negative and NaN values return at once.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

double Sys::time() {
    using namespace std::chrono;
    // The wall clock can be set back or forward, so differences between two readings are not
    // reliable durations.
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

double Sys::cpuTime() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

double Sys::millisSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime).count();
}

String Sys::systemName() {
#if defined(_WIN32)
    return String("Windows");
#elif defined(__APPLE__)
    return String("Mac");
#else
    return String("Linux");
#endif
}

String Sys::programPath() {
    std::error_code error;
    // Where /proc is absent the error code is set instead of an exception, and the answer is null.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? String() : String(exe.string());
}

int Sys::cpuCount() {
    return static_cast<int>(std::thread::hardware_concurrency());
}

} // namespace hx
