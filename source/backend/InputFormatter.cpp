/*
 * Turns key codes and game-pad input codes into short display text. Both lookups try a fixed table
 * first and, for a code the table lacks, spell out the name the input library gives it. Pad labels
 * come in three sets, and the set is picked during the call from the first active pad, so text
 * fetched earlier does not follow a change of pad. The tables are built on first use and only read
 * after that.
 */
#include "backend/InputFormatter.hpp"

#include "backend/CoolUtil.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadInputID.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "hx/Bind.hpp"

#include <unordered_map>

namespace backend {

namespace {

using flixel::FlxGamepadInputID;
using flixel::FlxGamepadModel;
using flixel::FlxKey;

const hx::String UNBOUND = "---";

// The code's upper-case name as words: SCROLL_LOCK reads "Scroll Lock".
hx::String fallbackName(const hx::String& name) {
    // An empty name gives the same dashes the tables hold for NONE, so the result is not blank.
    if (name.empty()) return UNBOUND;
    std::string out;
    for (const hx::String& piece : name.split("_")) {
        // The space goes in only once something has been written, so the result never starts with
        // one.
        if (!out.empty()) out += ' ';
        out += CoolUtil::capitalize(piece).str();
    }
    return out;
}

// A function-local static is filled on the first call, so even a caller running during another
// file's static initialisation finds it complete. Number-pad labels carry a "#" to tell them from
// the top row: ZERO reads "0", NUMPADZERO reads "#0". Keep the codes distinct: a repeated one
// would still compile, but only one of its labels would be kept.
const std::unordered_map<int, const char*>& keyLabels() {
    static const std::unordered_map<int, const char*> labels = {
        {FlxKey::BACKSPACE, "BckSpc"},
        {FlxKey::CONTROL, "Ctrl"},
        {FlxKey::ALT, "Alt"},
        {FlxKey::CAPSLOCK, "Caps"},
        {FlxKey::PAGEUP, "PgUp"},
        {FlxKey::PAGEDOWN, "PgDown"},
        {FlxKey::ZERO, "0"},
        {FlxKey::ONE, "1"},
        {FlxKey::TWO, "2"},
        {FlxKey::THREE, "3"},
        {FlxKey::FOUR, "4"},
        {FlxKey::FIVE, "5"},
        {FlxKey::SIX, "6"},
        {FlxKey::SEVEN, "7"},
        {FlxKey::EIGHT, "8"},
        {FlxKey::NINE, "9"},
        {FlxKey::NUMPADZERO, "#0"},
        {FlxKey::NUMPADONE, "#1"},
        {FlxKey::NUMPADTWO, "#2"},
        {FlxKey::NUMPADTHREE, "#3"},
        {FlxKey::NUMPADFOUR, "#4"},
        {FlxKey::NUMPADFIVE, "#5"},
        {FlxKey::NUMPADSIX, "#6"},
        {FlxKey::NUMPADSEVEN, "#7"},
        {FlxKey::NUMPADEIGHT, "#8"},
        {FlxKey::NUMPADNINE, "#9"},
        {FlxKey::NUMPADMULTIPLY, "#*"},
        {FlxKey::NUMPADPLUS, "#+"},
        {FlxKey::NUMPADMINUS, "#-"},
        {FlxKey::NUMPADPERIOD, "#."},
        {FlxKey::SEMICOLON, ";"},
        {FlxKey::COMMA, ","},
        {FlxKey::PERIOD, "."},
        {FlxKey::GRAVEACCENT, "`"},
        {FlxKey::LBRACKET, "["},
        {FlxKey::RBRACKET, "]"},
        {FlxKey::QUOTE, "'"},
        {FlxKey::PRINTSCREEN, "PrtScrn"},
        {FlxKey::NONE, "---"},
    };
    return labels;
}

// PS4, XINPUT and every other model.
struct ButtonLabels {
    const char* ps4;
    const char* xinput;
    const char* other;
};

// A row holds all three labels, so the row can be found before the pad's model is known. A trigger
// and its button form are separate codes with equal labels, so a binding reads the same whichever
// of the two was stored.
const std::unordered_map<int, ButtonLabels>& buttonLabels() {
    using P = FlxGamepadInputID;
    static const std::unordered_map<int, ButtonLabels> labels = {
        {P::A, {"X", "A", "Action Down"}},
        {P::B, {"O", "B", "Action Right"}},
        {P::X, {"[", "X", "Action Left"}},
        {P::Y, {"]", "Y", "Action Up"}},
        {P::LEFT_SHOULDER, {"L1", "LB", "L. Bumper"}},
        {P::RIGHT_SHOULDER, {"R1", "RB", "R. Bumper"}},
        {P::LEFT_TRIGGER, {"L2", "LT", "L. Trigger"}},
        {P::LEFT_TRIGGER_BUTTON, {"L2", "LT", "L. Trigger"}},
        {P::RIGHT_TRIGGER, {"R2", "RT", "R. Trigger"}},
        {P::RIGHT_TRIGGER_BUTTON, {"R2", "RT", "R. Trigger"}},
        {P::BACK, {"Share", "Back", "Select"}},
        {P::START, {"Options", "Start", "Start"}},
        {P::LEFT_STICK_CLICK, {"L3", "LS", "Analog Click"}},
        {P::RIGHT_STICK_CLICK, {"R3", "RS", "C. Click"}},
        {P::DPAD_UP, {"D. Up", "D. Up", "D. Up"}},
        {P::DPAD_DOWN, {"D. Down", "D. Down", "D. Down"}},
        {P::DPAD_LEFT, {"D. Left", "D. Left", "D. Left"}},
        {P::DPAD_RIGHT, {"D. Right", "D. Right", "D. Right"}},
        {P::LEFT_STICK_DIGITAL_UP, {"Up", "Up", "Up"}},
        {P::LEFT_STICK_DIGITAL_DOWN, {"Down", "Down", "Down"}},
        {P::LEFT_STICK_DIGITAL_LEFT, {"Left", "Left", "Left"}},
        {P::LEFT_STICK_DIGITAL_RIGHT, {"Right", "Right", "Right"}},
        {P::RIGHT_STICK_DIGITAL_UP, {"C. Up", "C. Up", "C. Up"}},
        {P::RIGHT_STICK_DIGITAL_DOWN, {"C. Down", "C. Down", "C. Down"}},
        {P::RIGHT_STICK_DIGITAL_LEFT, {"C. Left", "C. Left", "C. Left"}},
        {P::RIGHT_STICK_DIGITAL_RIGHT, {"C. Right", "C. Right", "C. Right"}},
        {P::NONE, {"---", "---", "---"}},
    };
    return labels;
}

} // namespace

hx::String InputFormatter::getKeyName(int key) {
    // Both calls return the same static map, so this iterator may be compared with the end() of
    // the next line.
    auto it = keyLabels().find(key);
    return it != keyLabels().end() ? hx::String(it->second) : fallbackName(FlxKey::toString(key));
}

hx::String InputFormatter::getGamepadName(int button) {
    auto it = buttonLabels().find(button);
    // A code outside the table gets the same name on every model, so the pad is not looked up for
    // it.
    if (it == buttonLabels().end()) return fallbackName(FlxGamepadInputID::toString(button));
    hx::Ref<flixel::FlxGamepad> pad = flixel::FlxG::gamepads->get_firstActive();
    // Without an active pad the model is UNKNOWN and the last column is used: A then reads "Action
    // Down", against "X" for PS4 and "A" for XINPUT.
    const FlxGamepadModel model = pad ? pad->model : FlxGamepadModel::UNKNOWN;
    if (model == FlxGamepadModel::PS4) return it->second.ps4;
    if (model == FlxGamepadModel::XINPUT) return it->second.xinput;
    return it->second.other;
}

// Both methods register their argument as "key", although the C++ parameter of getGamepadName is
// button; renaming one does not rename the other.
HX_REGISTER {
    hx::bind<InputFormatter>("backend.InputFormatter")
        .staticMethod("getKeyName", &InputFormatter::getKeyName, hx::arg("key"))
        .staticMethod("getGamepadName", &InputFormatter::getGamepadName, hx::arg("key"));
}

} // namespace backend
