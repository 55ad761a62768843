#pragma once
#include "hx/Class.hpp"
#include "openfl/events/Event.hpp"

#include <cstdint>

namespace openfl {

class KeyboardEvent : public Event {
    HX_CLASS(KeyboardEvent, Event)
    static constexpr const char* KEY_DOWN = "keyDown";
    static constexpr const char* KEY_UP = "keyUp";

    KeyboardEvent(hx::String type, int keyCode = 0, int charCode = 0)
        : Event(std::move(type), true), keyCode(keyCode), charCode(charCode) {}

    int keyCode; // in the engine's key numbering, filled by the input layer
    int charCode;
    bool altKey = false;
    bool ctrlKey = false;
    bool shiftKey = false;
    uint32_t timestamp = 0; // engine milliseconds (lime::TimeSource::ticks) of the key event
};

} // namespace openfl
