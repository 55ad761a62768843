/*
 * Carries one occurrence to its listeners: the type string selects them, and a listener can cancel
 * a cancelable event. EventDispatcher fills in the targets and reads the cancelled state once the
 * listeners have run.
 */
#pragma once
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

namespace openfl {

// Declared only, because EventDispatcher.hpp includes this header and the pointers need no more.
class EventDispatcher;

class Event : public hx::Object {
    HX_CLASS(Event, hx::Object)
    static constexpr const char* ADDED = "added";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";
    static constexpr const char* REMOVED = "removed";
    static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* RESIZE = "resize";
    static constexpr const char* ACTIVATE = "activate";
    static constexpr const char* DEACTIVATE = "deactivate";

    explicit Event(hx::String type, bool bubbles = false, bool cancelable = false)
        : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}

    // Does nothing unless the event is cancelable. Once set, the flag stays set for later
    // dispatches too.
    void preventDefault() {
        if (cancelable) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }

    hx::String type;
    bool bubbles;
    bool cancelable;
    // Set while the event is dispatched; plain pointers because an event never outlives it.
    EventDispatcher* target = nullptr;
    EventDispatcher* currentTarget = nullptr;

private:
    bool defaultPrevented_ = false;
};

} // namespace openfl
