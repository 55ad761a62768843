/*
 * Sorts a controller's name into a model by looking for known words in it, in the order of a rule
 * list, and gives scripts the model enum.
 */
#include "flixel/input/gamepad/FlxGamepadModel.hpp"

#include "hx/Bind.hpp"

#include <algorithm>
#include <cctype>

namespace flixel {

namespace {

// Letter case is ignored. The casts matter because tolower is undefined for a negative char, which
// a non-ASCII byte of a name can be.
bool containsNoCase(std::string_view text, std::string_view word) {
    return std::search(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           }) != text.end();
}

struct Rule {
    const char* word;
    FlxGamepadModel model;
};

// First match wins, so the more specific words come first.
const Rule rules[] = {
    {"Joy-Con (L)", FlxGamepadModel::SWITCH_JOYCON_LEFT},
    {"Joy-Con (R)", FlxGamepadModel::SWITCH_JOYCON_RIGHT},
    {"Switch Pro", FlxGamepadModel::SWITCH_PRO},
    {"Mayflash", FlxGamepadModel::MAYFLASH_WII_REMOTE},
    {"Wii Remote", FlxGamepadModel::WII_REMOTE},
    {"Wiimote", FlxGamepadModel::WII_REMOTE},
    {"Vita", FlxGamepadModel::PSVITA},
    {"PS4", FlxGamepadModel::PS4},
    {"PS5", FlxGamepadModel::PS4},
    {"DualShock 4", FlxGamepadModel::PS4},
    {"DualSense", FlxGamepadModel::PS4},
    {"Sony", FlxGamepadModel::PS4},
    {"Xbox", FlxGamepadModel::XINPUT},
    {"X-Box", FlxGamepadModel::XINPUT},
    {"XInput", FlxGamepadModel::XINPUT},
    {"Logitech", FlxGamepadModel::LOGITECH},
    {"OUYA", FlxGamepadModel::OUYA},
    {"MFi", FlxGamepadModel::MFI},
};

} // namespace

// "Mayflash Wiimote" gives MAYFLASH_WII_REMOTE, since that rule stands before the Wiimote one. A
// name without a known word, the empty one included, ends as UNKNOWN.
FlxGamepadModel detectGamepadModel(std::string_view controllerName) {
    for (const Rule& rule : rules)
        if (containsNoCase(controllerName, rule.word)) return rule.model;
    return FlxGamepadModel::UNKNOWN;
}

// The names stand in the enum's declared order, so a new model goes into both lists at the same
// place.
HX_REGISTER {
    hx::bindEnum<FlxGamepadModel>("flixel.input.gamepad.FlxGamepadModel",
                                  {"LOGITECH", "OUYA", "PS4", "PSVITA", "XINPUT", "MAYFLASH_WII_REMOTE", "WII_REMOTE",
                                   "MFI", "SWITCH_PRO", "SWITCH_JOYCON_LEFT", "SWITCH_JOYCON_RIGHT", "UNKNOWN"});
}

} // namespace flixel
