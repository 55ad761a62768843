/*
 * Exposes UncaughtErrorEvent and its thrown value to scripts.
 */
#include "openfl/events/UncaughtErrorEvent.hpp"

#include "hx/Bind.hpp"

namespace openfl {

// Unlike for a plain Event, both flags default to true, so a listener can cancel it.
HX_REGISTER {
    hx::bind<UncaughtErrorEvent>("openfl.events.UncaughtErrorEvent")
        .extends<Event>()
        .var("error", &UncaughtErrorEvent::error)
        .staticVar("UNCAUGHT_ERROR", &UncaughtErrorEvent::UNCAUGHT_ERROR)
        .constructor<hx::String, bool, bool, hx::Dynamic>(hx::arg("type"), hx::arg("bubbles") = true,
                                                          hx::arg("cancelable") = true, hx::arg("error") = nullptr);
}

} // namespace openfl
