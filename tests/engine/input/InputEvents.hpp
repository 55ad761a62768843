/*
 * The helpers return a filled lime::Event by value and send nothing, so the caller decides when
 * and in what order a manager sees it. Keys go through key() and pads through controller(), which
 * set the type and source; fields a helper does not set stay as lime::Event constructs them.
 */
#pragma once
// Builds the platform events the input managers receive.
#include "lime/app/Event.hpp"

#include <SDL2/SDL_scancode.h>

namespace input_test {

inline lime::Event key(lime::EventType type, SDL_Scancode scancode, uint32_t timestamp = 0, bool repeat = false) {
    lime::Event e;
    e.type = type;
    e.scancode = scancode;
    e.timestamp = timestamp;
    e.repeat = repeat;
    return e;
}
inline lime::Event keyDown(SDL_Scancode scancode, uint32_t timestamp = 0, bool repeat = false) {
    return key(lime::EventType::KeyDown, scancode, timestamp, repeat);
}
inline lime::Event keyUp(SDL_Scancode scancode, uint32_t timestamp = 0) {
    return key(lime::EventType::KeyUp, scancode, timestamp);
}

inline lime::Event controller(lime::EventType type, int instance) {
    lime::Event e;
    e.type = type;
    e.controller = instance;
    return e;
}
inline lime::Event padAdded(int instance, const char* name) {
    lime::Event e = controller(lime::EventType::ControllerAdded, instance);
    e.text = name;
    return e;
}
// The direction picks the event type: padButton(0, 3, false) gives ControllerButtonUp for instance
// 0 with button 3.
inline lime::Event padButton(int instance, int sdlButton, bool down, uint32_t timestamp = 0) {
    lime::Event e =
        controller(down ? lime::EventType::ControllerButtonDown : lime::EventType::ControllerButtonUp, instance);
    e.button = sdlButton;
    e.timestamp = timestamp;
    return e;
}
// The value is stored as given, without scaling or clamping.
inline lime::Event padAxis(int instance, int sdlAxis, int value) {
    lime::Event e = controller(lime::EventType::ControllerAxis, instance);
    e.axis = sdlAxis;
    e.axisValue = value;
    return e;
}

} // namespace input_test
