/*
 * Hands both transitions to the base state and supplies an event handler that does nothing.
 */
#include "flixel/addons/ui/FlxUIState.hpp"

#include "hx/Bind.hpp"

namespace flixel {

FlxUIState::FlxUIState(hx::Dynamic transIn, hx::Dynamic transOut)
    : FlxTransitionableState(std::move(transIn), std::move(transOut)) {}

// Empty rather than pure virtual, so a state without interest in widget events need not override
// it.
void FlxUIState::getEvent(const hx::String&, const hx::Dynamic&, const hx::Dynamic&, const hx::Dynamic&) {}

HX_REGISTER {
    hx::bind<FlxUIState>("flixel.addons.ui.FlxUIState")
        .extends<FlxTransitionableState>()
        .method("getEvent", &FlxUIState::getEvent, hx::arg("id"), hx::arg("sender"), hx::arg("data"),
                hx::arg("params") = nullptr)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("transIn") = nullptr, hx::arg("transOut") = nullptr);
}

} // namespace flixel
