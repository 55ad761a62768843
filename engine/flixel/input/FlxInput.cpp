/*
 * Steps one input through its states. Events change the current state at once through press and
 * release, and update settles it once per frame. Only update and reset write last, so comparing it
 * with current tells a fresh change from one an update has already carried through.
 */
#include "flixel/input/FlxInput.hpp"

namespace flixel {

void FlxInput::press(uint32_t timestamp) {
    if (releaseLatched) {
        // Down again before the latched release showed: simply held.
        releaseLatched = false;
        pressTimestamp = timestamp;
        return;
    }
    if (pressed()) return;
    current = FlxInputState::JUST_PRESSED;
    pressTimestamp = timestamp;
}

void FlxInput::release(uint32_t timestamp) {
    if (released() || releaseLatched) return;
    releaseTimestamp = timestamp;
    if (current == FlxInputState::JUST_PRESSED && last != FlxInputState::JUST_PRESSED)
        releaseLatched = true; // no update has read the press yet
    else
        current = FlxInputState::JUST_RELEASED;
}

void FlxInput::update() {
    // A tap between two updates: the first update leaves JUST_PRESSED and copies it to last, the
    // second gets here and turns it into JUST_RELEASED, and the third settles it to RELEASED.
    if (releaseLatched && last == FlxInputState::JUST_PRESSED) {
        current = FlxInputState::JUST_RELEASED;
        releaseLatched = false;
    } else if (last == FlxInputState::JUST_PRESSED && current == FlxInputState::JUST_PRESSED) {
        current = FlxInputState::PRESSED;
    } else if (last == FlxInputState::JUST_RELEASED && current == FlxInputState::JUST_RELEASED) {
        current = FlxInputState::RELEASED;
    }
    last = current;
}

void FlxInput::reset() {
    current = last = FlxInputState::RELEASED;
    releaseLatched = false;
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
