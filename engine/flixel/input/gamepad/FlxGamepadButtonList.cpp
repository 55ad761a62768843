/*
 * Connects a pad's button lists to the pad: names resolve through FlxGamepadInputID, and the state
 * check goes to the pad's checkStatus, so the field ANY covers all its inputs.
 */
#include "flixel/input/gamepad/FlxGamepadButtonList.hpp"

#include "flixel/input/gamepad/FlxGamepad.hpp"
#include "flixel/input/gamepad/FlxGamepadInputID.hpp"
#include "hx/Bind.hpp"

namespace flixel {

bool FlxGamepadButtonList::check(int id) const {
    return gamepad_->checkStatus(id, status);
}

bool FlxGamepadButtonList::findCode(std::string_view name, int& id) const {
    return FlxGamepadInputID::find(name, id);
}

HX_REGISTER {
    hx::bind<FlxGamepadButtonList>("flixel.input.gamepad.FlxGamepadButtonList").extends<FlxInputList>();
}

} // namespace flixel
