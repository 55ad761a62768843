/*
 * Keeps the listeners of all types in one list ordered by falling priority. Adding inserts at the
 * right place, so dispatchEvent needs no sorting and calls the matches in list order.
 */
#include "openfl/events/EventDispatcher.hpp"

#include "hx/Bind.hpp"

#include "hx/Function.hpp"

#include <algorithm>

namespace openfl {

void EventDispatcher::addEventListener(const hx::String& type, const hx::Dynamic& listener, bool, int priority, bool) {
    // Adding the same pair again changes nothing, not even the priority it was first given.
    for (const Listener& l : listeners_)
        if (l.type == type && l.function == listener) return;
    // Before the first listener of lower priority, after every one of equal priority.
    auto at = std::find_if(listeners_.begin(), listeners_.end(),
                           [priority](const Listener& l) { return l.priority < priority; });
    // With priorities 5, 0, 0 in the list, a 3 goes after the 5 and another 0 goes last.
    listeners_.insert(at, Listener{type, listener, priority});
}

void EventDispatcher::removeEventListener(const hx::String& type, const hx::Dynamic& listener, bool) {
    std::erase_if(listeners_, [&](const Listener& l) { return l.type == type && l.function == listener; });
}

bool EventDispatcher::hasEventListener(const hx::String& type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& l) { return l.type == type; });
}

bool EventDispatcher::dispatchEvent(const hx::Ref<Event>& event) {
    // Set only once, so an event passed on to another dispatcher keeps its first target while
    // currentTarget follows.
    if (!event->target) event->target = this;
    event->currentTarget = this;
    // Returns before a call list is built when nobody listens for the type.
    if (!hasEventListener(event->type)) return true;
    // Listeners may add or remove listeners while they run: call the ones present now.
    std::vector<hx::Dynamic> calls;
    // A listener removed during the dispatch is therefore still called, and one added waits for
    // the next dispatch.
    for (const Listener& l : listeners_)
        if (l.type == event->type) calls.push_back(l.function);
    const hx::Dynamic argument(event);
    for (const hx::Dynamic& f : calls)
        hx::call(f, hx::Args(&argument, 1));
    // Cancelling does not stop the loop above; it only turns the result false.
    return !event->isDefaultPrevented();
}

HX_REGISTER {
    hx::bind<EventDispatcher>("openfl.events.EventDispatcher")
        .method("addEventListener", &EventDispatcher::addEventListener, hx::arg("type"), hx::arg("listener"),
                hx::arg("useCapture") = false, hx::arg("priority") = 0, hx::arg("useWeakReference") = false)
        .method("removeEventListener", &EventDispatcher::removeEventListener, hx::arg("type"), hx::arg("listener"),
                hx::arg("useCapture") = false)
        .method("hasEventListener", &EventDispatcher::hasEventListener, hx::arg("type"))
        .method("dispatchEvent", &EventDispatcher::dispatchEvent, hx::arg("event"));
}

} // namespace openfl
