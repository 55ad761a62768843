/*
 * Stores the two transition values given to the constructor and exposes them to scripts with two
 * static flags; nothing here acts on them.
 */
#include "flixel/addons/transition/FlxTransitionableState.hpp"

#include "hx/Bind.hpp"

namespace flixel {

// Shared by all states and kept across state switches; no code here clears a flag once it is set.
bool FlxTransitionableState::skipNextTransIn = false;
bool FlxTransitionableState::skipNextTransOut = false;

FlxTransitionableState::FlxTransitionableState(hx::Dynamic transIn, hx::Dynamic transOut)
    : transIn(std::move(transIn)), transOut(std::move(transOut)) {}

HX_REGISTER {
    hx::bind<FlxTransitionableState>("flixel.addons.transition.FlxTransitionableState")
        .extends<FlxState>()
        .var("transIn", &FlxTransitionableState::transIn)
        .var("transOut", &FlxTransitionableState::transOut)
        .staticVar("skipNextTransIn", &FlxTransitionableState::skipNextTransIn)
        .staticVar("skipNextTransOut", &FlxTransitionableState::skipNextTransOut)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr);
}

} // namespace flixel
