/*
 * Registers the fields of a queued chart event so they can be reached by name.
 */
#include "states/EventNote.hpp"

#include "hx/Bind.hpp"

namespace states {

HX_REGISTER {
    hx::bind<EventNote>("states.EventNote")
        .var("strumTime", &EventNote::strumTime)
        .var("event", &EventNote::event)
        .var("value1", &EventNote::value1)
        .var("value2", &EventNote::value2);
}

} // namespace states
