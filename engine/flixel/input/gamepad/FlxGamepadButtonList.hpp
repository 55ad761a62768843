#pragma once
// A pad's pressed / justPressed / justReleased: input states by FlxGamepadInputID name.
#include "flixel/input/FlxInputList.hpp"

namespace flixel {

class FlxGamepad;

class FlxGamepadButtonList : public FlxInputList {
    HX_CLASS(FlxGamepadButtonList, FlxInputList)
    FlxGamepadButtonList(int status, FlxGamepad* gamepad) : FlxInputList(status), gamepad_(gamepad) {}

    bool check(int id) const override;

protected:
    bool findCode(std::string_view name, int& id) const override;

private:
    FlxGamepad* gamepad_; // the owner, which outlives its lists
};

} // namespace flixel
