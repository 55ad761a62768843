/*
 * Passes its construction on to FlxSlider and overrides the change hook, so that a change is sent
 * to FlxUI with this slider, its current value and its params.
 */
#include "flixel/addons/ui/FlxUISlider.hpp"

#include "flixel/addons/ui/FlxUI.hpp"
#include "hx/Bind.hpp"

namespace flixel {

FlxUISlider::FlxUISlider(hx::Ref<hx::Object> object, hx::String varString, double x, double y, double minValue,
                         double maxValue, int width, int height, int thickness, FlxColor color, FlxColor handleColor)
    : FlxSlider(std::move(object), std::move(varString), x, y, minValue, maxValue, width, height, thickness, color,
                handleColor) {}

// Does not call the base hook, so anything added to FlxSlider::onChange would not run for this
// class.
void FlxUISlider::onChange() {
    FlxUI::event("change_slider", hx::Dynamic(this), get_value(), params);
}

// The object and varString have no default and must be passed; the other defaults repeat those of
// the C++ constructor, so the two places need to change together.
HX_REGISTER {
    using T = FlxUISlider;
    hx::bind<FlxUISlider>("flixel.addons.ui.FlxUISlider")
        .extends<FlxSlider>()
        .var("name", &T::name)
        .var("params", &T::params)
        .constructor<hx::Ref<hx::Object>, hx::String, double, double, double, double, int, int, int, FlxColor,
                     FlxColor>(hx::arg("object"), hx::arg("varString"), hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                               hx::arg("minValue") = 0.0, hx::arg("maxValue") = 10.0, hx::arg("width") = 100,
                               hx::arg("height") = 15, hx::arg("thickness") = 3, hx::arg("color") = FlxColor::WHITE,
                               hx::arg("handleColor") = FlxColor::WHITE);
}

} // namespace flixel
