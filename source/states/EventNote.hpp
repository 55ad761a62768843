#pragma once
// One queued chart event: when it fires and what it says.
#include "hx/Class.hpp"
#include "hx/String.hpp"

namespace states {

struct EventNote : hx::Object {
    HX_CLASS(EventNote, hx::Object)
    // The chart time plus the note offset, less the event's early trigger.
    double strumTime = 0;
    hx::String event;
    // As written in the chart; null when missing.
    hx::String value1;
    hx::String value2;
};

} // namespace states
