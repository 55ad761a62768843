#include "hx/CallStack.hpp"

#include "hx/Exception.hpp"

#include <backward.hpp>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>

#include <execinfo.h>
#include <ucontext.h>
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

std::vector<StackFrame> resolve(backward::StackTrace& st) {
    backward::TraceResolver resolver;
    resolver.load_stacktrace(st);
    std::vector<StackFrame> frames;
    for (size_t i = 0; i < st.size(); ++i) {
        backward::Trace t = st[i];
        // The walk ends on a frame with no return address, which is no frame of ours.
        if (t.addr && t.addr != reinterpret_cast<void*>(~uintptr_t(0))) appendFrames(frames, resolver.resolve(t));
    }
    return frames;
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

// The raw return addresses from the faulting code outwards; the handler's own frames and the
// signal trampoline above it are dropped.
size_t faultAddresses(void* at, uintptr_t* out) {
    const int depth = backtrace(faultFrames, static_cast<int>(maxDepth));
    int first = 0;
    while (first < depth && faultFrames[first] != at)
        ++first;
    size_t count = 0;
    if (first == depth) {
        // The walk did not reach the faulting code (a jump to nowhere): report where it was.
        if (at) out[count++] = reinterpret_cast<uintptr_t>(at);
        return count;
    }
    for (int i = first; i < depth; ++i)
        out[count++] = reinterpret_cast<uintptr_t>(faultFrames[i]);
    return count;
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

void onSignal(int sig, siginfo_t* info, void* context) {
    if (claimCrash()) {
        armWatchdog(sig);
        void* at = faultAddress(context);
        if (faultWriter) {
            static uintptr_t frames[maxDepth];
            faultWriter(signalText(sig), frames, faultAddresses(at, frames));
        }
        backward::StackTrace st;
        if (at)
            st.load_from(at, maxDepth, context, info->si_addr);
        else
            st.load_here(maxDepth, context, info->si_addr);
        crashHook()(signalText(sig), resolve(st));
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
    // The first walk loads the unwinder, which allocates: never inside a fault.
    backtrace(faultFrames, 1);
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
