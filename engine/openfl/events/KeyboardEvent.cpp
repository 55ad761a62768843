/*
 * Exposes KeyboardEvent to scripts on top of what Event already binds.
 */
#include "openfl/events/KeyboardEvent.hpp"

#include "hx/Bind.hpp"

namespace openfl {

// The constructor takes no modifier keys; they start false, and code that creates an event sets
// them on the fields.
HX_REGISTER {
    hx::bind<KeyboardEvent>("openfl.events.KeyboardEvent")
        .extends<Event>()
        .var("keyCode", &KeyboardEvent::keyCode)
        .var("charCode", &KeyboardEvent::charCode)
        .var("altKey", &KeyboardEvent::altKey)
        .var("ctrlKey", &KeyboardEvent::ctrlKey)
        .var("shiftKey", &KeyboardEvent::shiftKey)
        .staticVar("KEY_DOWN", &KeyboardEvent::KEY_DOWN)
        .staticVar("KEY_UP", &KeyboardEvent::KEY_UP)
        .constructor<hx::String, int, int>(hx::arg("type"), hx::arg("keyCode") = 0, hx::arg("charCode") = 0);
}

} // namespace openfl
