#include "hx/CallStack.hpp"

#include "hx/Exception.hpp"

#include <backward.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include <ucontext.h>
#include <unwind.h>
#include <unistd.h>

namespace hx {

namespace {

constexpr size_t maxDepth = 128;

StackFrame frameAt(const std::string& function, const backward::ResolvedTrace::SourceLoc& at, void* address) {
    return {function, at.filename, static_cast<int>(at.line), static_cast<int>(at.col),
            reinterpret_cast<uintptr_t>(address)};
}

// One machine frame may hold several inlined calls: libdw lists them innermost first,
// each with the position it was called from, while the innermost position is the trace's own.
void appendFrames(std::vector<StackFrame>& out, const backward::ResolvedTrace& t) {
    const std::string& outer = t.object_function.empty() ? t.source.function : t.object_function;
    if (t.inliners.empty()) {
        out.push_back(frameAt(outer, t.source, t.addr));
        return;
    }
    out.push_back(frameAt(t.inliners.front().function, t.source, t.addr));
    for (size_t i = 1; i < t.inliners.size(); ++i)
        out.push_back(frameAt(t.inliners[i].function, t.inliners[i - 1], t.addr));
    out.push_back(frameAt(outer, t.inliners.back(), t.addr));
}

std::vector<StackFrame> resolve(void* const* addresses, size_t count) {
    backward::TraceResolver resolver;
    resolver.load_addresses(addresses, static_cast<int>(count));
    std::vector<StackFrame> frames;
    for (size_t i = 0; i < count; ++i) {
        void* at = addresses[i];
        // The walk ends on a frame with no return address, which is no frame of ours.
        if (at && at != reinterpret_cast<void*>(~uintptr_t(0)))
            appendFrames(frames, resolver.resolve(backward::ResolvedTrace(backward::Trace(at, i))));
    }
    return frames;
}

std::vector<StackFrame> resolve(backward::StackTrace& st) {
    return resolve(st.begin(), st.size());
}

// Drops the frames above and including the deepest one named by `names`; keeps all when none is.
void dropThrough(std::vector<StackFrame>& frames, std::initializer_list<std::string_view> names) {
    for (size_t i = frames.size(); i-- > 0;) {
        for (std::string_view name : names) {
            if (std::string_view(frames[i].function).starts_with(name)) {
                frames.erase(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                return;
            }
        }
    }
}

CallStack::CrashHook& crashHook() {
    static CallStack::CrashHook hook;
    return hook;
}

// The first crash takes the hook; a second one (another thread, or abort() after the
// terminate handler) must not report again.
bool claimCrash() {
    static std::atomic<bool> taken{false};
    return !taken.exchange(true);
}

std::string uncaughtText() {
    std::exception_ptr error = std::current_exception();
    if (!error) return "terminate called without an active exception";
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return e.value().toString().str();
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

[[noreturn]] void onTerminate() {
    if (claimCrash()) {
        backward::StackTrace st;
        st.load_here(maxDepth);
        std::vector<StackFrame> frames = resolve(st);
        // Above the throw sit the handler and the runtime's unwinder: a noexcept frame makes
        // the unwinder call terminate part-way, from inside a cleanup of the throwing code.
        dropThrough(frames, {"__cxa_throw", "__cxa_rethrow", "_Unwind_", "__gxx_personality"});
        crashHook()(uncaughtText(), frames);
    }
    std::abort();
}

const char* signalText(int sig) {
    switch (sig) {
    case SIGSEGV:
        return "Segmentation fault (SIGSEGV)";
    case SIGABRT:
        return "Aborted (SIGABRT)";
    case SIGFPE:
        return "Floating-point exception (SIGFPE)";
    case SIGILL:
        return "Illegal instruction (SIGILL)";
    case SIGBUS:
        return "Bus error (SIGBUS)";
    default:
        return "Fatal signal";
    }
}

void* faultAddress(void* context) {
    auto* uc = static_cast<ucontext_t*>(context);
#if defined(__x86_64__)
    // A call through a null pointer stops at address 0: the caller is the return address the
    // call left on top of the stack.
    if (uc->uc_mcontext.gregs[REG_RIP] == 0 && uc->uc_mcontext.gregs[REG_RSP] != 0)
        return static_cast<char*>(*reinterpret_cast<void**>(uc->uc_mcontext.gregs[REG_RSP])) - 1;
    return reinterpret_cast<void*>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(uc->uc_mcontext.pc);
#else
    (void)uc;
    return nullptr;
#endif
}

// Made at start-up: a fault handler must not allocate.
CallStack::FaultWriter faultWriter = nullptr;
void* faultFrames[maxDepth];
volatile sig_atomic_t faultSignal = 0;

struct Walk {
    void** out;
    size_t count;
};

_Unwind_Reason_Code collect(_Unwind_Context* context, void* walk) {
    auto* w = static_cast<Walk*>(walk);
    if (w->count == maxDepth) return _URC_END_OF_STACK;
    int exact = 0;
    uintptr_t ip = _Unwind_GetIPInfo(context, &exact);
    // A return address points past its call; the call's own line is the one before.
    if (!exact && ip) --ip;
    w->out[w->count++] = reinterpret_cast<void*>(ip);
    return _URC_NO_REASON;
}

// The code addresses from the faulting code outwards, without allocating; the handler's own
// frames and the signal trampoline above them are dropped. `at` is where the fault happened.
size_t faultAddresses(void* at) {
    Walk walk{faultFrames, 0};
    _Unwind_Backtrace(collect, &walk);
    size_t first = 0;
    while (first < walk.count && faultFrames[first] != at)
        ++first;
    if (first == walk.count) {
        // The walk did not reach the faulting code (a call to nowhere): report where it was.
        faultFrames[0] = at;
        return at ? 1 : 0;
    }
    for (size_t i = first; i < walk.count; ++i)
        faultFrames[i - first] = faultFrames[i];
    return walk.count - first;
}

// The hook got stuck (on a lock the faulting code held, say): end as the fault would have.
void onWatchdog(int) {
    const int sig = faultSignal ? static_cast<int>(faultSignal) : SIGABRT;
    ::signal(sig, SIG_DFL);
    std::raise(sig);
    ::_exit(128 + sig);
}

void armWatchdog(int sig) {
    faultSignal = sig;
    // Quit requests go back to ending the process: the game that would answer them has stopped.
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    struct sigaction action {};
    action.sa_handler = onWatchdog;
    sigemptyset(&action.sa_mask);
    sigaction(SIGALRM, &action, nullptr);
    ::alarm(CallStack::faultGraceSeconds);
}

void onSignal(int sig, siginfo_t*, void* context) {
    if (claimCrash()) {
        armWatchdog(sig);
        const size_t count = faultAddresses(faultAddress(context));
        if (faultWriter) faultWriter(signalText(sig), faultFrames, count);
        crashHook()(signalText(sig), resolve(faultFrames, count));
    }
    // The handler was reset on entry, so this ends the process the way the signal would have.
    std::raise(sig);
}

void installSignalHandlers() {
    // Its own stack, so a stack overflow can still be reported.
    static const size_t altSize = 1 << 20;
    static std::unique_ptr<char[]> altStack(new char[altSize]);
    stack_t ss{};
    ss.ss_sp = altStack.get();
    ss.ss_size = altSize;
    sigaltstack(&ss, nullptr);
    // The first walk sets the unwinder up, which may allocate: never inside a fault.
    faultAddresses(nullptr);
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS}) {
        struct sigaction action {};
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER | SA_RESETHAND;
        action.sa_sigaction = onSignal;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
    }
}

} // namespace

std::vector<StackFrame> CallStack::callStack() {
    backward::StackTrace st;
    st.load_here(maxDepth);
    std::vector<StackFrame> frames = resolve(st);
    dropThrough(frames, {"hx::CallStack::callStack"});
    return frames;
}

std::string CallStack::format(const StackFrame& frame, std::string_view sourceRoot) {
    if (!frame.hasSourcePosition()) {
        char address[32];
        std::snprintf(address, sizeof address, " [0x%zx]", static_cast<size_t>(frame.address));
        return (frame.function.empty() ? std::string("??") : frame.function) + address;
    }
    std::string_view file = frame.file;
    if (!sourceRoot.empty() && file.starts_with(sourceRoot)) {
        file.remove_prefix(sourceRoot.size());
        if (file.starts_with('/')) file.remove_prefix(1);
    }
    std::string out(file);
    out.append(" (line ").append(std::to_string(frame.line)).append(")");
    return out;
}

void CallStack::setFaultWriter(FaultWriter writer) {
    faultWriter = writer;
}

void CallStack::crashReported() {
    if (faultSignal) ::alarm(0);
}

void CallStack::setCrashHook(CrashHook hook) {
    crashHook() = std::move(hook);
    static const bool installed = [] {
        std::set_terminate(onTerminate);
        installSignalHandlers();
        return true;
    }();
    (void)installed;
}

} // namespace hx
