#pragma once
// FlxG.keys.pressed / justPressed / justReleased: key states by FlxKey name.
#include "flixel/input/FlxInputList.hpp"

namespace flixel {

class FlxKeyboard;

class FlxKeyList : public FlxInputList {
    HX_CLASS(FlxKeyList, FlxInputList)
    FlxKeyList(int status, FlxKeyboard* keyboard) : FlxInputList(status), keyboard_(keyboard) {}

    bool check(int code) const override;

protected:
    bool findCode(std::string_view name, int& code) const override;

private:
    FlxKeyboard* keyboard_; // the owner, which outlives its lists
};

} // namespace flixel
