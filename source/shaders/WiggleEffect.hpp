#pragma once
// A sine-wave distortion in five modes. WiggleEffect owns the shader, turns its properties into
// the shader's lists and advances the wave's clock when its owner calls update.
#include "flixel/graphics/tile/FlxGraphicsShader.hpp"

namespace shaders {

// The order gives the shader's mode number.
enum class WiggleEffectType { DREAMY, WAVY, HEAT_WAVE_HORIZONTAL, HEAT_WAVE_VERTICAL, FLAG };

class WiggleShader : public flixel::FlxGraphicsShader {
    HX_CLASS(WiggleShader, flixel::FlxGraphicsShader)
    WiggleShader();

    static const char* const FRAGMENT_SOURCE;
};

class WiggleEffect : public hx::Object {
    HX_CLASS(WiggleEffect, hx::Object)
    WiggleEffect();

    hx::Ref<WiggleShader> shader;
    WiggleEffectType effectType = WiggleEffectType::DREAMY;
    // Radians per second of the clock, radians per texture unit, texture units.
    double waveSpeed = 0;
    double waveFrequency = 0;
    double waveAmplitude = 0;

    // Advances the clock by `elapsed` seconds; once per frame, by the owner.
    void update(double elapsed);
    void setValue(double value);

    WiggleEffectType set_effectType(WiggleEffectType value);
    double set_waveSpeed(double value);
    double set_waveFrequency(double value);
    double set_waveAmplitude(double value);
};

} // namespace shaders
