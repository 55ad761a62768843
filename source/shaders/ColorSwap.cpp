/*
 * Shifts a picture's colours by converting each pixel to hue, saturation and value, changing those
 * and converting back. The setters of ColorSwap keep a number for reading and write the same
 * number into one slot of the shader's uniform. Assigning a field directly from C++ skips that
 * second step, so the picture changes only through the setters.
 */
#include "shaders/ColorSwap.hpp"

#include "hx/Bind.hpp"

namespace shaders {

// Hue wraps through fract, so a shift of 1.25 looks like 0.25. Saturation is clamped to 0..1 after
// the addition, and a brightness of -1 multiplies the value by 0, giving black. The outline turns
// a pixel with alpha of at most 0.5 white when a point 3 pixels left, right, above or below it is
// not fully transparent.
const char* const ColorSwapShader::FRAGMENT_SOURCE = R"(#pragma header

uniform vec3 uTime;
uniform bool awesomeOutline;

vec3 rgb2hsv(vec3 c) {
    vec4 K = vec4(0.0, -1.0 / 3.0, 2.0 / 3.0, -1.0);
    vec4 p = mix(vec4(c.bg, K.wz), vec4(c.gb, K.xy), step(c.b, c.g));
    vec4 q = mix(vec4(p.xyw, c.r), vec4(c.r, p.yzx), step(p.x, c.r));
    float d = q.x - min(q.w, q.y);
    float e = 1.0e-10;
    return vec3(abs(q.z + (q.w - q.y) / (6.0 * d + e)), d / (q.x + e), q.x);
}

vec3 hsv2rgb(vec3 c) {
    vec4 K = vec4(1.0, 2.0 / 3.0, 1.0 / 3.0, 3.0);
    vec3 p = abs(fract(c.xxx + K.xyz) * 6.0 - K.www);
    return c.z * mix(K.xxx, clamp(p - K.xxx, 0.0, 1.0), c.y);
}

bool hasAlphaAt(vec2 coord) {
    return flixel_texture2D(bitmap, coord).a != 0.0;
}

void main() {
    vec4 color = flixel_texture2D(bitmap, openfl_TextureCoordv);

    vec4 swagColor = vec4(rgb2hsv(color.rgb), color.a);
    swagColor.x = swagColor.x + uTime.x;
    swagColor.y = swagColor.y + uTime.y;
    swagColor.z = swagColor.z * (1.0 + uTime.z);
    swagColor.y = clamp(swagColor.y, 0.0, 1.0);

    color = vec4(hsv2rgb(swagColor.xyz), swagColor.a);

    if (awesomeOutline && color.a <= 0.5) {
        vec2 w = vec2(3.0 / openfl_TextureSize.x, 0.0);
        vec2 h = vec2(0.0, 3.0 / openfl_TextureSize.y);
        vec2 pt = openfl_TextureCoordv;
        if (hasAlphaAt(pt + w) || hasAlphaAt(pt - w) || hasAlphaAt(pt + h) || hasAlphaAt(pt - h)) {
            color = vec4(1.0, 1.0, 1.0, 1.0);
        }
    }

    gl_FragColor = color;
}
)";

ColorSwapShader::ColorSwapShader() : flixel::FlxGraphicsShader(FRAGMENT_SOURCE) {}

ColorSwap::ColorSwap() : shader(hx::make<ColorSwapShader>()) {
    // Three zeros match the fields' defaults and leave the colours unshifted.
    shader->setParameterValues("uTime", {0, 0, 0});
    shader->setParameterValues("awesomeOutline", {false});
}

double ColorSwap::set_hue(double value) {
    hue = value;
    // Slot 0 is hue, 1 saturation and 2 brightness, in the order the shader reads x, y and z.
    shader->setParameterValue("uTime", 0, value);
    return value;
}

double ColorSwap::set_saturation(double value) {
    saturation = value;
    shader->setParameterValue("uTime", 1, value);
    return value;
}

double ColorSwap::set_brightness(double value) {
    brightness = value;
    shader->setParameterValue("uTime", 2, value);
    return value;
}

HX_REGISTER {
    hx::bind<ColorSwapShader>("shaders.ColorSwapShader").extends<flixel::FlxGraphicsShader>();
    hx::bind<ColorSwap>("shaders.ColorSwap")
        .var("shader", &ColorSwap::shader)
        .prop("hue", &ColorSwap::hue, nullptr, &ColorSwap::set_hue)
        .prop("saturation", &ColorSwap::saturation, nullptr, &ColorSwap::set_saturation)
        .prop("brightness", &ColorSwap::brightness, nullptr, &ColorSwap::set_brightness)
        .method("set_hue", &ColorSwap::set_hue, hx::arg("value"))
        .method("set_saturation", &ColorSwap::set_saturation, hx::arg("value"))
        .method("set_brightness", &ColorSwap::set_brightness, hx::arg("value"));
}

} // namespace shaders
