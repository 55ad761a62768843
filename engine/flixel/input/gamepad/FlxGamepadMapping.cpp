/*
 * Translates both ways between raw controller inputs and logical ids, using one button table and a
 * fixed offset for the inputs derived from axes.
 */
#include "flixel/input/gamepad/FlxGamepadMapping.hpp"

#include "flixel/input/gamepad/FlxGamepadInputID.hpp"
#include "hx/Bind.hpp"

#include <SDL2/SDL_gamecontroller.h>

#include <iterator>

namespace flixel {

namespace {

using G = FlxGamepadInputID;
// Indexed by SDL button; TOUCHPAD and the fourth paddle have no logical input.
const int byButton[] = {
    G::A,
    G::B,
    G::X,
    G::Y,
    G::BACK,
    G::GUIDE,
    G::START,
    G::LEFT_STICK_CLICK,
    G::RIGHT_STICK_CLICK,
    G::LEFT_SHOULDER,
    G::RIGHT_SHOULDER,
    G::DPAD_UP,
    G::DPAD_DOWN,
    G::DPAD_LEFT,
    G::DPAD_RIGHT,
    G::EXTRA_0,
    G::EXTRA_1,
    G::EXTRA_2,
    G::EXTRA_3,
    G::NONE,
    G::NONE,
};
// getID indexes the table with raw ids below this count, so an SDL with more buttons has to fail
// to compile here.
static_assert(std::size(byButton) == SDL_CONTROLLER_BUTTON_MAX);

// The range tests rely on the ids of each group being consecutive in FlxGamepadInputID.
bool derived(int id) {
    return (id >= G::LEFT_TRIGGER && id <= G::RIGHT_TRIGGER_BUTTON) ||
           (id >= G::LEFT_STICK_DIGITAL_UP && id <= G::RIGHT_STICK_DIGITAL_LEFT);
}

} // namespace

int FlxGamepadMapping::getID(int rawID) const {
    if (rawID < 0) return rawID;
    if (rawID < SDL_CONTROLLER_BUTTON_MAX) return byButton[rawID];
    const int id = rawID - DERIVED_RAW;
    return derived(id) ? id : G::NONE;
}

// The way back from getID: a derived id just gains the offset, and others are searched for in the
// table, so DPAD_UP gives 11.
int FlxGamepadMapping::getRawID(int id) const {
    if (derived(id)) return DERIVED_RAW + id;
    for (int raw = 0; raw < SDL_CONTROLLER_BUTTON_MAX; ++raw)
        if (byButton[raw] == id) return raw;
    return G::NONE;
}

HX_REGISTER {
    hx::bind<FlxGamepadMapping>("flixel.input.gamepad.FlxGamepadMapping")
        .method("getID", &FlxGamepadMapping::getID, hx::arg("rawID"))
        .method("getRawID", &FlxGamepadMapping::getRawID, hx::arg("ID"));
}

} // namespace flixel
