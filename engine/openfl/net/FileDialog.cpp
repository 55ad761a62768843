/*
 * Gets a file path by running a desktop dialog program and reading what it prints. run() looks
 * first for a preset answer in the environment, then for a display, and then tries zenity and
 * kdialog in turn with argument lists built from the same request. runTool() returns only after
 * the child has closed its output and exited, so the calling thread waits for as long as the
 * dialog is open.
 */
#include "openfl/net/FileDialog.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace openfl {

namespace {

struct Run {
    bool started = false;
    int exitCode = -1;
    std::string output;
};

// Runs the program found on PATH with this argument vector (no shell) and collects what it
// prints. posix_spawn, because dialogs run on worker threads, where fork is unsafe.
Run runTool(const std::vector<std::string>& args) {
    Run run;
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy on stdout does not carry close-on-exec, so it is the one pipe end the child still
    // has after exec.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error comes back as the return value, not in errno. A nonzero one leaves started false,
    // which sends run() on to the next tool.
    int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    // The write end must also close here: while the parent holds it open, the read loop below
    // would never reach end of file.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error == 0) {
        run.started = true;
        char buf[4096];
        // Drained before waitpid, because a child blocked on a full pipe would never exit.
        for (;;) {
            ssize_t n = ::read(pipeFds[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            run.output.append(buf, static_cast<size_t>(n));
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ::close(pipeFds[0]);
    return run;
}

std::vector<std::string> zenityArgs(const FileDialog::Request& request) {
    std::vector<std::string> args{"zenity", "--file-selection"};
    if (request.save) {
        args.emplace_back("--save");
        args.emplace_back("--confirm-overwrite");
        if (!request.proposedName.empty()) args.push_back(std::string("--filename=") + request.proposedName);
    }
    // A filter {"JSON", {"*.json"}} becomes "--file-filter=JSON | *.json".
    for (const FileDialog::Filter& f : request.filters) {
        std::string option = "--file-filter=";
        option += f.description;
        option += " |";
        for (const std::string& p : f.patterns)
            (option += ' ') += p;
        args.push_back(std::move(option));
    }
    return args;
}

std::vector<std::string> kdialogArgs(const FileDialog::Request& request) {
    std::vector<std::string> args{"kdialog", request.save ? "--getsavefilename" : "--getopenfilename"};
    // The start location is positional and the filter list follows it, so "." holds its place when
    // no name is proposed.
    args.push_back(request.save && !request.proposedName.empty() ? request.proposedName : std::string("."));
    std::string filters;
    // One line per filter, patterns first: {"JSON", {"*.json"}} becomes "*.json |JSON".
    for (const FileDialog::Filter& f : request.filters) {
        if (!filters.empty()) filters += '\n';
        for (const std::string& p : f.patterns)
            (filters += p) += ' ';
        (filters += '|') += f.description;
    }
    if (!filters.empty()) args.push_back(std::move(filters));
    return args;
}

} // namespace

FileDialog::Result FileDialog::run(const Request& request) {
    Result result;
    if (const char* answer = std::getenv(answerVariable)) {
        if (std::string_view(answer) == "cancel")
            result.outcome = Outcome::Cancelled;
        else {
            result.outcome = Outcome::Selected;
            result.path = answer;
        }
        return result;
    }
    // Without a display both tools exit as if cancelled: that must read as a failure.
    auto isSet = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")) {
        result.reason = "no display to show the file chooser on";
        return result;
    }
    for (const auto& args : {zenityArgs(request), kdialogArgs(request)}) {
        Run run = runTool(args);
        // Only a tool that could not be started passes the turn on; once one has run, its answer
        // is final, even a failure.
        if (!run.started) continue;
        // Both tools: 0 with the path on its own line, 1 when closed without a file.
        while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == '\r'))
            run.output.pop_back();
        // Exit code 0 with nothing printed is not a selection and falls through to the failure
        // reason, as does -1 for a tool ended by a signal.
        if (run.exitCode == 0 && !run.output.empty()) {
            result.outcome = Outcome::Selected;
            result.path = std::move(run.output);
        } else if (run.exitCode == 1) {
            result.outcome = Outcome::Cancelled;
        } else {
            result.reason = args[0] + " ended with code " + std::to_string(run.exitCode) + " and no file";
        }
        return result;
    }
    result.reason = "no file chooser found (zenity or kdialog)";
    return result;
}

} // namespace openfl
