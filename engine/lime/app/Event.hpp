#pragma once
// A platform event as the engine queues it: SDL's data copied out and a stamp of its instant,
// so input can be judged by when it happened rather than when the frame ran.
#include <cstdint>
#include <string>

namespace lime {

enum class EventType : uint8_t {
    KeyDown,
    KeyUp,
    TextInput,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseWheel,
    ControllerAdded,
    ControllerRemoved,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxis,
    WindowResize,
    FocusGained,
    FocusLost,
    WindowClose,
    Quit,
};

struct Event {
    EventType type = EventType::Quit;
    uint32_t timestamp = 0; // engine milliseconds (TimeSource::ticks)
    // Keys: SDL scancode and key code, modifier bits, OS repeat.
    int scancode = 0;
    int keycode = 0;
    uint16_t modifiers = 0;
    bool repeat = false;
    // Text input (UTF-8).
    std::string text;
    // Mouse position in window pixels; resize gives the new client size here.
    int x = 0;
    int y = 0;
    int button = 0; // mouse button or controller button
    float wheelX = 0;
    float wheelY = 0;
    // Controllers: SDL instance id, axis and its raw value (-32768..32767).
    int controller = -1;
    int axis = 0;
    int axisValue = 0;
};

} // namespace lime
