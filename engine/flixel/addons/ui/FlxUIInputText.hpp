#pragma once
// The editors' text field: an FlxInputText that also raises "change_input_text" (data: its
// text) whenever the user changes the text.
#include "flixel/addons/ui/FlxInputText.hpp"

namespace flixel {

class FlxUIInputText : public FlxInputText {
    HX_CLASS(FlxUIInputText, FlxInputText)
    FlxUIInputText(double x = 0, double y = 0, double width = 150, hx::String text = nullptr, int size = 8);

    hx::String name;
    hx::Ref<hx::Array> params;
    // False for a field inside another widget, which reports for it.
    bool broadcastToFlxUI = true;

protected:
    void onChange(const hx::String& action) override;
};

} // namespace flixel
