#pragma once
// One key or button. An event moves it to JUST_PRESSED or JUST_RELEASED at once, so listeners
// that run at event time see the change; the first update after that keeps it (the frame's
// state update has yet to read it) and the second settles it to PRESSED or RELEASED.
// A tap that goes down and up before any update reads it is latched: it reads JUST_PRESSED for
// one frame and JUST_RELEASED the next, so a quick tap is never lost.
#include "flixel/input/FlxInputState.hpp"

#include <cstdint>

namespace flixel {

struct FlxInput {
    int8_t current = FlxInputState::RELEASED;
    int8_t last = FlxInputState::RELEASED;
    uint32_t pressTimestamp = 0;   // engine milliseconds of the last press
    uint32_t releaseTimestamp = 0; // and of the last release
    // Released while its press was still unseen: the release shows after the press's frame.
    bool releaseLatched = false;

    // A press of a held input (an OS repeat) changes nothing.
    void press(uint32_t timestamp);
    void release(uint32_t timestamp);
    void update();
    void reset();

    bool pressed() const { return current > FlxInputState::RELEASED; }
    bool released() const { return current <= FlxInputState::RELEASED; }
    bool justPressed() const { return current == FlxInputState::JUST_PRESSED; }
    bool justReleased() const { return current == FlxInputState::JUST_RELEASED; }
    // PRESSED and RELEASED include the frame of the change.
    bool hasState(int status) const;
};

} // namespace flixel
