/*
 * Holds one table of names and numbers and feeds it both to the shared InputCodeNames lookups,
 * which the static methods forward to, and to the script constants. A new input needs its constant
 * in the header and a row here, and ID_LIMIT has to stay above it.
 */
#include "flixel/input/gamepad/FlxGamepadInputID.hpp"

#include "flixel/input/InputCodeNames.hpp"
#include "hx/Bind.hpp"

namespace flixel {

namespace {

using G = FlxGamepadInputID;
// The lookups keep pointers to these names, so the array must last as long as they do. Ids 30 to
// 33 have no row, so toString gives "" for them, while ANY and NONE do have names.
const InputCodeNames::Entry entries[] = {
    {"ANY", G::ANY},
    {"NONE", G::NONE},
    {"A", G::A},
    {"B", G::B},
    {"X", G::X},
    {"Y", G::Y},
    {"LEFT_SHOULDER", G::LEFT_SHOULDER},
    {"RIGHT_SHOULDER", G::RIGHT_SHOULDER},
    {"BACK", G::BACK},
    {"START", G::START},
    {"LEFT_STICK_CLICK", G::LEFT_STICK_CLICK},
    {"RIGHT_STICK_CLICK", G::RIGHT_STICK_CLICK},
    {"GUIDE", G::GUIDE},
    {"DPAD_UP", G::DPAD_UP},
    {"DPAD_DOWN", G::DPAD_DOWN},
    {"DPAD_LEFT", G::DPAD_LEFT},
    {"DPAD_RIGHT", G::DPAD_RIGHT},
    {"LEFT_TRIGGER", G::LEFT_TRIGGER},
    {"RIGHT_TRIGGER", G::RIGHT_TRIGGER},
    {"LEFT_TRIGGER_BUTTON", G::LEFT_TRIGGER_BUTTON},
    {"RIGHT_TRIGGER_BUTTON", G::RIGHT_TRIGGER_BUTTON},
    {"EXTRA_0", G::EXTRA_0},
    {"EXTRA_1", G::EXTRA_1},
    {"EXTRA_2", G::EXTRA_2},
    {"EXTRA_3", G::EXTRA_3},
    {"TILT_PITCH", G::TILT_PITCH},
    {"TILT_ROLL", G::TILT_ROLL},
    {"POINTER_X", G::POINTER_X},
    {"POINTER_Y", G::POINTER_Y},
    {"DPAD", G::DPAD},
    {"LEFT_ANALOG_STICK", G::LEFT_ANALOG_STICK},
    {"RIGHT_ANALOG_STICK", G::RIGHT_ANALOG_STICK},
    {"LEFT_STICK_DIGITAL_UP", G::LEFT_STICK_DIGITAL_UP},
    {"LEFT_STICK_DIGITAL_RIGHT", G::LEFT_STICK_DIGITAL_RIGHT},
    {"LEFT_STICK_DIGITAL_DOWN", G::LEFT_STICK_DIGITAL_DOWN},
    {"LEFT_STICK_DIGITAL_LEFT", G::LEFT_STICK_DIGITAL_LEFT},
    {"RIGHT_STICK_DIGITAL_UP", G::RIGHT_STICK_DIGITAL_UP},
    {"RIGHT_STICK_DIGITAL_RIGHT", G::RIGHT_STICK_DIGITAL_RIGHT},
    {"RIGHT_STICK_DIGITAL_DOWN", G::RIGHT_STICK_DIGITAL_DOWN},
    {"RIGHT_STICK_DIGITAL_LEFT", G::RIGHT_STICK_DIGITAL_LEFT},
};

// Built on the first call rather than at startup, so static initialisers in other files can use it
// whatever order they run in.
const InputCodeNames& names() {
    static const InputCodeNames built(entries);
    return built;
}

} // namespace

int FlxGamepadInputID::fromString(const hx::String& name) {
    // The text "NONE" and an unknown name both give NONE, so a caller cannot tell them apart by
    // the result.
    return names().fromString(name.view(), NONE);
}

hx::String FlxGamepadInputID::toString(int id) {
    return names().toString(id);
}

bool FlxGamepadInputID::find(std::string_view name, int& id) {
    return names().find(name, id);
}

hx::Ref<hx::IntMap> FlxGamepadInputID::get_toStringMap() {
    return names().toStringMap();
}

hx::Ref<hx::StringMap> FlxGamepadInputID::get_fromStringMap() {
    return names().fromStringMap();
}

// staticVar is given the address of the row's own code, so the loop must take each entry by
// reference; the address of a copy would be stale after its iteration.
HX_REGISTER {
    auto b = hx::bind<FlxGamepadInputID>("flixel.input.gamepad.FlxGamepadInputID");
    for (const InputCodeNames::Entry& e : entries)
        b.staticVar(e.name, &e.code);
    b.staticMethod("fromString", &FlxGamepadInputID::fromString, hx::arg("s"))
        .staticMethod("toString", &FlxGamepadInputID::toString, hx::arg("id"))
        .staticProp("toStringMap", &FlxGamepadInputID::get_toStringMap)
        .staticProp("fromStringMap", &FlxGamepadInputID::get_fromStringMap);
}

} // namespace flixel
