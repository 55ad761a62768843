#pragma once
// An error that escaped a frame, as the application's loader info reports it.
#include "hx/CallStack.hpp"
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"
#include "openfl/events/Event.hpp"

#include <vector>

namespace openfl {

class UncaughtErrorEvent : public Event {
    HX_CLASS(UncaughtErrorEvent, Event)
    static constexpr const char* UNCAUGHT_ERROR = "uncaughtError";

    explicit UncaughtErrorEvent(hx::String type, bool bubbles = true, bool cancelable = true,
                                hx::Dynamic error = hx::Dynamic())
        : Event(std::move(type), bubbles, cancelable), error(std::move(error)) {}

    // The thrown value itself (a thrown string stays a string); for a fault signal, its text.
    hx::Dynamic error;
    // The whole stack at the throw (or at the faulting code), innermost frame first.
    std::vector<hx::StackFrame> stack;
};

} // namespace openfl
