#pragma once
// Hue, saturation and brightness shift with an optional white outline. ColorSwap owns the shader
// and turns its three properties into the shader's `uTime` list.
#include "flixel/graphics/tile/FlxGraphicsShader.hpp"

namespace shaders {

class ColorSwapShader : public flixel::FlxGraphicsShader {
    HX_CLASS(ColorSwapShader, flixel::FlxGraphicsShader)
    ColorSwapShader();

    static const char* const FRAGMENT_SOURCE;
};

class ColorSwap : public hx::Object {
    HX_CLASS(ColorSwap, hx::Object)
    ColorSwap();

    hx::Ref<ColorSwapShader> shader;
    // Hue shift in turns; saturation added; brightness factor minus 1.
    double hue = 0;
    double saturation = 0;
    double brightness = 0;

    double set_hue(double value);
    double set_saturation(double value);
    double set_brightness(double value);
};

} // namespace shaders
