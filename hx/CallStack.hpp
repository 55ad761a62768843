#pragma once
// Symbolized call stacks, and the one crash hook that uncaught errors and fault signals reach.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hx {

struct StackFrame {
    std::string function;
    std::string file; // empty when the binary has no line table for this code
    int line = 0;
    int column = 0;
    uintptr_t address = 0;

    bool hasSourcePosition() const { return !file.empty() && line > 0; }
};

class CallStack {
public:
    // The caller's stack, innermost frame first; inlined calls count as frames of their own.
    static std::vector<StackFrame> callStack();

    // "<file relative to sourceRoot> (line N)" for a frame with a source position;
    // any other frame in its raw form, function and address.
    static std::string format(const StackFrame& frame, std::string_view sourceRoot);

    using CrashHook = std::function<void(const std::string& message, const std::vector<StackFrame>& stack)>;

    // Routes an uncaught exception (through std::terminate) and SIGSEGV, SIGABRT, SIGFPE,
    // SIGILL and SIGBUS to `hook`, which runs once for the first of them. For an exception,
    // `message` is the text form of the thrown value and `stack` is the whole stack at the
    // throw: the unwinder leaves it in place when no handler will catch, so a top level
    // that wants it must let errors escape rather than catch them. std::current_exception()
    // still answers inside the hook. For a signal the stack starts at the faulting code.
    // When the hook returns, the process ends as it would have without it.
    static void setCrashHook(CrashHook hook);

    // A fault signal may have stopped the allocator or stdio while they held their locks, and
    // then the hook, which allocates, waits for ever. So the writer runs first, with the raw
    // return addresses (innermost first): it may only format into memory of its own and write
    // with write(2) (see SignalSafeText). The hook then runs under a watchdog: unless it calls
    // crashReported() within faultGraceSeconds, the process ends as the signal would have.
    using FaultWriter = void (*)(const char* message, void* const* frames, size_t count);
    static void setFaultWriter(FaultWriter writer);
    static constexpr unsigned faultGraceSeconds = 5;
    // The hook's report is out: the watchdog stands down, so a message box can wait for the
    // player. Does nothing outside a crash.
    static void crashReported();
};

} // namespace hx
