/*
 * Passes widget events from a static entry point to the current state, and asks UIInput whether
 * the pointer is over the kit's widgets. An event raised while another kind of state is current is
 * dropped silently.
 */
#include "flixel/addons/ui/FlxUI.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUIState.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "hx/Bind.hpp"

namespace flixel {

FlxUI::FlxUI(const hx::Dynamic&, const hx::Dynamic&) {}

void FlxUI::event(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Ref<hx::Array>& params) {
    if (auto* state = dynamic_cast<FlxUIState*>(FlxG::get_state())) {
        // The handler may switch states, so this reference keeps the state alive until getEvent
        // returns.
        hx::Ref<FlxUIState> hold(state);
        state->getEvent(id, sender, data, params ? hx::Dynamic(params) : hx::Dynamic());
    }
}

bool FlxUI::isPointerOverUI() {
    return UIInput::get().pointerOverUI();
}

HX_REGISTER {
    hx::bind<FlxUI>("flixel.addons.ui.FlxUI")
        .extends<FlxUIGroup>()
        .staticMethod("event", &FlxUI::event, hx::arg("id"), hx::arg("sender"), hx::arg("data"),
                      hx::arg("params") = nullptr)
        .staticMethod("isPointerOverUI", &FlxUI::isPointerOverUI)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("data") = nullptr, hx::arg("ptr") = nullptr);
}

} // namespace flixel
