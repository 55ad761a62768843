/*
 * Answers script questions about keys, pad buttons, sticks and bound actions by asking flixel's
 * input managers or the shared Controls. Each reader picks the source matching the requested
 * state, then looks the name up there. Nothing is stored between calls, and a missing pad or
 * Controls gives zero or false.
 */
#include "kavrolua/InputReaders.hpp"

#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"

namespace kavrolua {

namespace {

using State = InputReaders::State;

// Works for the keyboard and a pad alike, since both keep three lists under the same names.
template <class Owner> auto* listOf(Owner& owner, State state) {
    switch (state) {
    case State::JustPressed:
        return owner.justPressed.get();
    case State::Pressed:
        return owner.pressed.get();
    default:
        return owner.justReleased.get();
    }
}

// Null when no pad has that id, so callers test it before use.
flixel::FlxGamepad* padAt(int id) {
    return flixel::FlxG::gamepads->getByID(id).get();
}

int stickOf(bool leftStick) {
    return leftStick ? flixel::FlxGamepadInputID::LEFT_ANALOG_STICK : flixel::FlxGamepadInputID::RIGHT_ANALOG_STICK;
}

} // namespace

hx::Dynamic InputReaders::keyboard(const hx::String& name, State state) {
    if (name.isNull()) return {};
    return listOf(*flixel::FlxG::keys, state)->getField(name.view(), true);
}

bool InputReaders::anyGamepad(const hx::String& name, State state) {
    const int id = name.isNull() ? flixel::FlxGamepadInputID::NONE
                                 : flixel::FlxGamepadInputID::fromString(name.toUpperCase());
    switch (state) {
    case State::JustPressed:
        return flixel::FlxG::gamepads->anyJustPressed(id);
    case State::Pressed:
        return flixel::FlxG::gamepads->anyPressed(id);
    default:
        return flixel::FlxG::gamepads->anyJustReleased(id);
    }
}

double InputReaders::gamepadAnalogX(int id, bool leftStick) {
    flixel::FlxGamepad* pad = padAt(id);
    return pad ? pad->getXAxis(stickOf(leftStick)) : 0;
}

double InputReaders::gamepadAnalogY(int id, bool leftStick) {
    flixel::FlxGamepad* pad = padAt(id);
    return pad ? pad->getYAxis(stickOf(leftStick)) : 0;
}

bool InputReaders::gamepad(int id, const hx::String& name, State state) {
    flixel::FlxGamepad* pad = padAt(id);
    if (!pad || name.isNull()) return false;
    // The field may be null or not a Bool, and both count as not pressed.
    const hx::Dynamic value = listOf(*pad, state)->getField(name.view(), true);
    return value.isBool() && value.asBool();
}

bool InputReaders::key(const hx::String& name, State state) {
    backend::Controls* controls = backend::Controls::instance.get();
    if (!controls) return false;
    // Lower-casing comes first so the lane test matches any spelling: "LEFT" becomes "left", then
    // "note_left". Other names pass on in lower case.
    std::string action = name.isNull() ? std::string() : name.toLowerCase().str();
    // The lanes answer from their note actions (NOTE_LEFT_P and so on).
    if (action == "left" || action == "down" || action == "up" || action == "right") action = "note_" + action;
    switch (state) {
    case State::JustPressed:
        return controls->justPressed(action);
    case State::Pressed:
        return controls->pressed(action);
    default:
        return controls->justReleased(action);
    }
}

} // namespace kavrolua
