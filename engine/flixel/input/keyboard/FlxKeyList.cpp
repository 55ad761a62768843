/*
 * Answers key states by name: findCode turns a name into a key code, and check asks the keyboard
 * whether that code is in the list's state.
 */
#include "flixel/input/keyboard/FlxKeyList.hpp"

#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "hx/Bind.hpp"

namespace flixel {

bool FlxKeyList::check(int code) const {
    return keyboard_->checkStatus(code, status);
}

bool FlxKeyList::findCode(std::string_view name, int& code) const {
    return FlxKey::find(name, code);
}

HX_REGISTER {
    hx::bind<FlxKeyList>("flixel.input.keyboard.FlxKeyList").extends<FlxInputList>();
}

} // namespace flixel
