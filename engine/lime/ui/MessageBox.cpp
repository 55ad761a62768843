/*
 * Shows an error by running the first desktop dialog tool that can be started and waiting until it
 * closes. showError() looks each tool up with findOnPath() and passes it to runToEnd(), whose
 * couldNotStart result moves it on to the next tool.
 */
#include "lime/ui/MessageBox.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string_view>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace lime {

namespace {

constexpr int couldNotStart = 127;

std::string findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path ? path : "/usr/bin:/bin";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view dir = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        // An empty entry means the current directory: "/usr/bin::/bin" tries "./zenity" second.
        std::string candidate = std::string(dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Runs the program to its end; couldNotStart when it never ran.
int runToEnd(const std::string& program, const std::vector<std::string>& args) {
    // Built before the vfork, as the child shares this memory and must not allocate. The pointers
    // borrow from args, which outlives the call.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    // vfork: the child only asks to die with us and replaces itself, touching no lock.
    const pid_t pid = ::vfork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(couldNotStart); // we were gone before it asked
        ::execve(program.c_str(), argv.data(), environ);
        ::_exit(couldNotStart);
    }
    if (pid < 0) return couldNotStart;
    int status = 0;
    // A signal handled here can interrupt the wait without the dialog having ended, so EINTR waits
    // again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return couldNotStart;
    }
    // A tool killed by signal 9 gives 137, which is distinct from couldNotStart.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

bool MessageBox::showError(const std::string& title, const std::string& message) {
    const std::vector<std::vector<std::string>> tools = {
        {"zenity", "--error", "--no-markup", "--title=" + title, "--text=" + message},
        {"kdialog", "--title", title, "--error", message},
    };
    for (const auto& args : tools) {
        const std::string program = findOnPath(args[0]);
        // Other exit codes count as shown, so a dialog closed with a non-zero code does not bring
        // up a second one.
        if (!program.empty() && runToEnd(program, args) != couldNotStart) return true;
    }
    return false;
}

} // namespace lime
