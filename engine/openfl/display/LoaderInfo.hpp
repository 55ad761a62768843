#pragma once
// The application's loader info: where errors that nothing caught are reported.
//
//   auto* info = openfl::Lib::get_current()->get_loaderInfo();
//   info->uncaughtErrorEvents->addEventListener(openfl::UncaughtErrorEvent::UNCAUGHT_ERROR,
//       hx::function([](hx::Args args) {
//           auto* e = args[0].as<openfl::UncaughtErrorEvent>(); // e->error, e->stack
//           return hx::Dynamic();
//       }));
//
// The report runs from the crash hook, not from a catch: an exception that escapes a frame
// reaches std::terminate with its stack still in place, so listeners see the frames of the
// throw (UncaughtErrorEvent::stack) and std::current_exception() still answers. Fault signals
// arrive the same way, with their text as `error`. Listeners run once, for the first crash;
// when they return the process aborts, so a handler that wants its own exit code exits itself.
#include "hx/CallStack.hpp"
#include "hx/Class.hpp"
#include "openfl/events/EventDispatcher.hpp"

#include <string>
#include <vector>

namespace openfl {

class LoaderInfo : public EventDispatcher {
    HX_CLASS(LoaderInfo, EventDispatcher)
    LoaderInfo();

    // Receives "uncaughtError" (UncaughtErrorEvent).
    hx::Ref<EventDispatcher> uncaughtErrorEvents;

    // The one loader info of the application, shared by every display object.
    static LoaderInfo* get_current();
    // Routes uncaught errors and fault signals to get_current()->uncaughtErrorEvents; the engine
    // calls it when the shell's stage comes up. Safe to call again.
    static void installCrashHook();
    // What the hook does: turns the exception in flight (if any) into the event's `error`,
    // `message` when there is none, and dispatches it with `stack`.
    static void reportUncaught(const std::string& message, const std::vector<hx::StackFrame>& stack);
};

} // namespace openfl
