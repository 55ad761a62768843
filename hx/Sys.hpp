#pragma once
// The script Sys class: environment, working folder, processes, output and clocks.
#include "hx/Dynamic.hpp"

#include <vector>

namespace hx {

class Sys {
public:
    static String getEnv(const String& name);                    // null when unset
    static void putEnv(const String& name, const String& value); // a null value unsets
    static String getCwd();                                      // ends with "/"
    static void setCwd(const String& path);                      // throws when the folder cannot be entered

    // Runs `cmd` with `args` as its argument vector, found on PATH and never through a
    // shell, and waits. Answers the exit code; 127 when it cannot start, 128 + the
    // signal number when a signal ended it.
    static int command(const String& cmd, const std::vector<String>& args = {});
    [[noreturn]] static void exit(int code);

    static void print(const Dynamic& v);
    static void println(const Dynamic& v);

    static void sleep(double seconds);
    static double time();             // seconds since 1970, with a fraction
    static double cpuTime();          // processor seconds this process has used
    static double millisSinceStart(); // the platform's milliseconds since the program started

    static String systemName(); // "Linux", "Windows" or "Mac"
    static String programPath();
    static int cpuCount(); // 0 when the system cannot tell
};

} // namespace hx
