#pragma once
// The base of states that host widget panels: every widget event of the state arrives at
// getEvent once, at once: from the mouse inside the update of the widget that raised it, from
// the keyboard as the key or text is handled at the start of the frame.
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "hx/String.hpp"

namespace flixel {

class FlxUIState : public FlxTransitionableState {
    HX_CLASS(FlxUIState, FlxTransitionableState)
    explicit FlxUIState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    // `id` names the event ("click_check_box", "change_numeric_stepper", …).
    virtual void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                          const hx::Dynamic& params);
};

} // namespace flixel
