#pragma once
// Listeners by event type. A listener is any script function value; C++ code passes
// hx::function(...) and keeps the value to remove it again.
#include "hx/Class.hpp"
#include "hx/Dynamic.hpp"
#include "openfl/events/Event.hpp"

#include <vector>

namespace openfl {

class EventDispatcher : public hx::Object {
    HX_CLASS(EventDispatcher, hx::Object)
    // A listener is held once per type; higher priority runs first, equal ones in order added.
    void addEventListener(const hx::String& type, const hx::Dynamic& listener, bool useCapture = false,
                          int priority = 0, bool useWeakReference = false);
    void removeEventListener(const hx::String& type, const hx::Dynamic& listener, bool useCapture = false);
    bool hasEventListener(const hx::String& type) const;
    // Runs the listeners of the event's type on this object; false when one cancelled it.
    virtual bool dispatchEvent(const hx::Ref<Event>& event);

private:
    struct Listener {
        hx::String type;
        hx::Dynamic function;
        int priority;
    };
    std::vector<Listener> listeners_;
};

} // namespace openfl
