#include "flixel/input/FlxInput.hpp"

namespace flixel {

void FlxInput::press(uint32_t timestamp) {
    if (pressed()) return;
    current = FlxInputState::JUST_PRESSED;
    pressTimestamp = timestamp;
}

void FlxInput::release(uint32_t timestamp) {
    if (released()) return;
    current = FlxInputState::JUST_RELEASED;
    releaseTimestamp = timestamp;
}

void FlxInput::update() {
    if (last == FlxInputState::JUST_PRESSED && current == FlxInputState::JUST_PRESSED)
        current = FlxInputState::PRESSED;
    else if (last == FlxInputState::JUST_RELEASED && current == FlxInputState::JUST_RELEASED)
        current = FlxInputState::RELEASED;
    last = current;
}

void FlxInput::reset() {
    current = last = FlxInputState::RELEASED;
}

bool FlxInput::hasState(int status) const {
    switch (status) {
    case FlxInputState::JUST_RELEASED:
        return justReleased();
    case FlxInputState::RELEASED:
        return released();
    case FlxInputState::PRESSED:
        return pressed();
    case FlxInputState::JUST_PRESSED:
        return justPressed();
    default:
        return false;
    }
}

} // namespace flixel
