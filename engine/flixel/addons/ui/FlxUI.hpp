#pragma once
// A page of widgets (a tab menu's page, named after its tab), and the kit's event path: every
// widget event goes to getEvent of the current state when that state is an FlxUIState,
// once and at once.
#include "flixel/addons/ui/FlxUIGroup.hpp"

namespace flixel {

class FlxUI : public FlxUIGroup {
    HX_CLASS(FlxUI, FlxUIGroup)
    // Pages are built in code: layout data is not read, and events reach the state whatever
    // `ptr` is, so neither is kept.
    explicit FlxUI(const hx::Dynamic& data = nullptr, const hx::Dynamic& ptr = nullptr);

    static void event(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                      const hx::Ref<hx::Array>& params);
    // Whether the pointer is over an open drop-down list or a visible tab menu, so that a
    // click there is not also a click on what lies beneath.
    static bool isPointerOverUI();
};

} // namespace flixel
