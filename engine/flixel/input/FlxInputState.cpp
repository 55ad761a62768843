/*
 * Publishes the four state constants to scripts from the same variables C++ uses, so both sides
 * compare equal numbers.
 */
#include "flixel/input/FlxInputState.hpp"

#include "hx/Bind.hpp"

namespace flixel {

HX_REGISTER {
    hx::bind<FlxInputState>("flixel.input.FlxInputState")
        .staticVar("JUST_RELEASED", &FlxInputState::JUST_RELEASED)
        .staticVar("RELEASED", &FlxInputState::RELEASED)
        .staticVar("PRESSED", &FlxInputState::PRESSED)
        .staticVar("JUST_PRESSED", &FlxInputState::JUST_PRESSED);
}

} // namespace flixel
