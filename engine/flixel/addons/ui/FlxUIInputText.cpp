/*
 * Adds a widget event to the text field's own change handling, sent after the base handler has run
 * and carrying the text as it then stands.
 */
#include "flixel/addons/ui/FlxUIInputText.hpp"

#include "flixel/addons/ui/FlxUI.hpp"
#include "hx/Bind.hpp"

namespace flixel {

FlxUIInputText::FlxUIInputText(double x, double y, double width, hx::String text, int size)
    : FlxInputText(x, y, width, std::move(text), size) {}

void FlxUIInputText::onChange(const hx::String& action) {
    // The base handler may run user code that releases this field, which is still read below.
    hx::Ref<FlxUIInputText> hold(this);
    FlxInputText::onChange(action);
    // Enter and copy arrive here as actions too but leave the text as it was.
    if (broadcastToFlxUI && action != "enter" && action != "copy")
        FlxUI::event("change_input_text", hx::Dynamic(this), get_text(), params);
}

HX_REGISTER {
    using T = FlxUIInputText;
    hx::bind<FlxUIInputText>("flixel.addons.ui.FlxUIInputText")
        .extends<FlxInputText>()
        .var("name", &T::name)
        .var("params", &T::params)
        .var("broadcastToFlxUI", &T::broadcastToFlxUI)
        .constructor<double, double, double, hx::String, int>(hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                                                              hx::arg("width") = 150.0, hx::arg("text") = nullptr,
                                                              hx::arg("size") = 8);
}

} // namespace flixel
