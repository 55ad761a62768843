#pragma once
// The four states of a key or button, in the numbering scripts compare against.
#include "hx/Class.hpp"

namespace flixel {

class FlxInputState {
public:
    static constexpr int JUST_RELEASED = -1;
    static constexpr int RELEASED = 0;
    static constexpr int PRESSED = 1;
    static constexpr int JUST_PRESSED = 2;
};

} // namespace flixel
