#pragma once
// The editors' slider: an FlxSlider that also raises "change_slider" (data: its value) when
// the user moves it.
#include "flixel/addons/ui/FlxSlider.hpp"

namespace flixel {

class FlxUISlider : public FlxSlider {
    HX_CLASS(FlxUISlider, FlxSlider)
    FlxUISlider(hx::Ref<hx::Object> object, hx::String varString, double x = 0, double y = 0, double minValue = 0,
                double maxValue = 10, int width = 100, int height = 15, int thickness = 3,
                FlxColor color = FlxColor::WHITE, FlxColor handleColor = FlxColor::WHITE);

    hx::String name;
    hx::Ref<hx::Array> params;

protected:
    void onChange() override;
};

} // namespace flixel
