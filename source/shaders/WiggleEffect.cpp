/*
 * Bends a texture by moving the point it is sampled at along sine waves. WiggleEffect keeps mode,
 * speed, frequency and amplitude in fields and sends them to uniforms through its setters, while
 * the clock is held in the shader's uTime alone. Until update is called the wave stands still.
 */
#include "shaders/WiggleEffect.hpp"

#include "hx/Bind.hpp"

namespace shaders {

// The offset is added to the sampling coordinate, so the amplitude is a share of the texture: with
// DREAMY, frequency 10, amplitude 0.1 and t 0, row 0.15 samples sin(1.5) * 0.1, about 0.1, further
// along x. An effectType that matches no branch leaves both offsets at 0 and the picture
// undistorted. The mode constants have to match the order of WiggleEffectType.
const char* const WiggleShader::FRAGMENT_SOURCE = R"(#pragma header

uniform float uTime;

const int EFFECT_TYPE_DREAMY = 0;
const int EFFECT_TYPE_WAVY = 1;
const int EFFECT_TYPE_HEAT_WAVE_HORIZONTAL = 2;
const int EFFECT_TYPE_HEAT_WAVE_VERTICAL = 3;
const int EFFECT_TYPE_FLAG = 4;

uniform int effectType;
uniform float uSpeed;
uniform float uFrequency;
uniform float uWaveAmplitude;

vec2 sineWave(vec2 pt) {
    float x = 0.0;
    float y = 0.0;
    float t = uTime * uSpeed;

    if (effectType == EFFECT_TYPE_DREAMY) {
        x = sin(pt.y * uFrequency + t) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_WAVY) {
        y = sin(pt.x * uFrequency + t) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_HEAT_WAVE_HORIZONTAL) {
        x = sin(pt.x * uFrequency + t) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_HEAT_WAVE_VERTICAL) {
        y = sin(pt.y * uFrequency + t) * uWaveAmplitude;
    } else if (effectType == EFFECT_TYPE_FLAG) {
        x = sin(pt.x * uFrequency + 5.0 * pt.y + t) * uWaveAmplitude;
        y = sin(pt.y * uFrequency + 10.0 * pt.x + t) * uWaveAmplitude;
    }

    return vec2(pt.x + x, pt.y + y);
}

void main() {
    gl_FragColor = texture2D(bitmap, sineWave(openfl_TextureCoordv));
}
)";

WiggleShader::WiggleShader() : flixel::FlxGraphicsShader(FRAGMENT_SOURCE) {}

WiggleEffect::WiggleEffect() : shader(hx::make<WiggleShader>()) {
    // Gives uTime a first value, since update reads the old one back from the shader and adds to
    // it. The other uniforms are sent when their setters are called.
    setValue(0);
}

void WiggleEffect::update(double elapsed) {
    shader->setParameterValue("uTime", 0, shader->parameterValue("uTime", 0) + elapsed);
}

void WiggleEffect::setValue(double value) {
    shader->setParameterValues("uTime", {value});
}

WiggleEffectType WiggleEffect::set_effectType(WiggleEffectType value) {
    effectType = value;
    const int mode = static_cast<int>(value);
    // A cast can give the enum a value without a name. FLAG, 4, is the last known mode, so 7 is
    // sent as -1, which no shader branch matches; the field and the return value keep the 7.
    const bool known = mode >= 0 && mode <= static_cast<int>(WiggleEffectType::FLAG);
    shader->setParameterValues("effectType", {known ? mode : -1});
    return value;
}

double WiggleEffect::set_waveSpeed(double value) {
    // Speed multiplies the whole clock, so changing it mid-run makes the wave jump: at uTime 10,
    // going from 1 to 2 moves the phase from 10 to 20.
    waveSpeed = value;
    shader->setParameterValues("uSpeed", {value});
    return value;
}

double WiggleEffect::set_waveFrequency(double value) {
    waveFrequency = value;
    shader->setParameterValues("uFrequency", {value});
    return value;
}

double WiggleEffect::set_waveAmplitude(double value) {
    waveAmplitude = value;
    shader->setParameterValues("uWaveAmplitude", {value});
    return value;
}

// The enum names are listed in declaration order and have to follow any change to it.
HX_REGISTER {
    hx::bindEnum<WiggleEffectType>("shaders.WiggleEffectType",
                                   {"DREAMY", "WAVY", "HEAT_WAVE_HORIZONTAL", "HEAT_WAVE_VERTICAL", "FLAG"});
    hx::bind<WiggleShader>("shaders.WiggleShader").extends<flixel::FlxGraphicsShader>();
    hx::bind<WiggleEffect>("shaders.WiggleEffect")
        .var("shader", &WiggleEffect::shader)
        .prop("effectType", &WiggleEffect::effectType, nullptr, &WiggleEffect::set_effectType)
        .prop("waveSpeed", &WiggleEffect::waveSpeed, nullptr, &WiggleEffect::set_waveSpeed)
        .prop("waveFrequency", &WiggleEffect::waveFrequency, nullptr, &WiggleEffect::set_waveFrequency)
        .prop("waveAmplitude", &WiggleEffect::waveAmplitude, nullptr, &WiggleEffect::set_waveAmplitude)
        .method("update", &WiggleEffect::update, hx::arg("elapsed"))
        .method("setValue", &WiggleEffect::setValue, hx::arg("value"))
        .method("set_effectType", &WiggleEffect::set_effectType, hx::arg("value"))
        .method("set_waveSpeed", &WiggleEffect::set_waveSpeed, hx::arg("value"))
        .method("set_waveFrequency", &WiggleEffect::set_waveFrequency, hx::arg("value"))
        .method("set_waveAmplitude", &WiggleEffect::set_waveAmplitude, hx::arg("value"));
}

} // namespace shaders
