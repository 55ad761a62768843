/*
 * Exposes Event to scripts: its fields, the two cancelling methods, the type names as static
 * variables and a constructor that needs only the type.
 */
#include "openfl/events/Event.hpp"

#include "hx/Bind.hpp"

namespace openfl {

// The constructor defaults are written out here as well as in the C++ class, so a change to one
// has to be made in the other.
HX_REGISTER {
    hx::bind<Event>("openfl.events.Event")
        .var("type", &Event::type)
        .var("bubbles", &Event::bubbles)
        .var("cancelable", &Event::cancelable)
        .method("preventDefault", &Event::preventDefault)
        .method("isDefaultPrevented", &Event::isDefaultPrevented)
        .staticVar("ADDED", &Event::ADDED)
        .staticVar("ADDED_TO_STAGE", &Event::ADDED_TO_STAGE)
        .staticVar("REMOVED", &Event::REMOVED)
        .staticVar("REMOVED_FROM_STAGE", &Event::REMOVED_FROM_STAGE)
        .staticVar("ENTER_FRAME", &Event::ENTER_FRAME)
        .staticVar("RESIZE", &Event::RESIZE)
        .staticVar("ACTIVATE", &Event::ACTIVATE)
        .staticVar("DEACTIVATE", &Event::DEACTIVATE)
        .constructor<hx::String, bool, bool>(hx::arg("type"), hx::arg("bubbles") = false,
                                             hx::arg("cancelable") = false);
}

} // namespace openfl
