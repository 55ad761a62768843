#pragma once
// The kinds of pad the engine tells apart, for button labels.
#include "hx/Class.hpp"

#include <string_view>

namespace flixel {

enum class FlxGamepadModel {
    LOGITECH,
    OUYA,
    PS4,
    PSVITA,
    XINPUT,
    MAYFLASH_WII_REMOTE,
    WII_REMOTE,
    MFI,
    SWITCH_PRO,
    SWITCH_JOYCON_LEFT,
    SWITCH_JOYCON_RIGHT,
    UNKNOWN,
};

// The model a controller's name (as SDL reports it) belongs to. PlayStation 5 pads count as
// PS4: their buttons carry the same symbols.
FlxGamepadModel detectGamepadModel(std::string_view controllerName);

} // namespace flixel
