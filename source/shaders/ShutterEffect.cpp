/*
 * Blacks out everything outside a circle with a fragment shader and feeds the circle's settings to
 * it from C++. ShutterEffect creates and holds the shader; its setters store a value in a field
 * and then copy it to the matching uniform. Writing a field directly changes what C++ reads but
 * not what is drawn, so changes have to go through the setters.
 */
#include "shaders/ShutterEffect.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"

namespace shaders {

// An inactive effect passes the texture through before any distance is worked out. Otherwise the
// texture coordinate is scaled to game pixels: at 1280 by 720 with centre (640, 360) and radius
// 100, coordinate (0.6, 0.5) becomes (768, 360), 128 from the centre, hence black. Radius 0 has
// its own test because a pixel exactly on the centre has distance 0 and would otherwise count as
// inside.
const char* const ShutterShader::FRAGMENT_SOURCE = R"(#pragma header

#ifdef GL_ES
precision mediump float;
#endif

const int SHUTTER_TARGET_FLXSPRITE = 0;
const int SHUTTER_TARGET_FLXCAMERA = 1;
const float scale = 1.0;

uniform vec2 uResolution;
uniform float centerPtX;
uniform float centerPtY;
uniform float uCircleRadius;
uniform int shutterTargetMode;
uniform bool shaderIsActive;

void main() {
    vec2 pt = openfl_TextureCoordv;
    if (!shaderIsActive) {
        gl_FragColor = texture2D(bitmap, pt);
        return;
    }

    vec2 pixel = vec2(pt.x * uResolution.x, pt.y * uResolution.y) / scale;
    float dist = distance(pixel, vec2(centerPtX, centerPtY));

    if (uCircleRadius <= 0.0 || dist > uCircleRadius) {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0);
    } else if (shutterTargetMode == SHUTTER_TARGET_FLXCAMERA) {
        gl_FragColor = texture2D(bitmap, pt);
    } else {
        gl_FragColor = vec4(0.0, 0.0, 0.0, 0.0);
    }
}
)";

ShutterShader::ShutterShader() : flixel::FlxGraphicsShader(FRAGMENT_SOURCE) {}

ShutterEffect::ShutterEffect() : shader(hx::make<ShutterShader>()) {
    setResolution();
    // The field defaults in the class do not reach the shader, so the uniforms get their start
    // values here. Active with radius 0, a new effect draws solid black until the radius is
    // raised.
    set_isActive(true);
    set_shutterCenterX(flixel::FlxG::width * 0.5);
    set_shutterCenterY(flixel::FlxG::height * 0.5);
    set_shutterTargetMode(SHUTTER_TARGET_FLXSPRITE);
    set_radius(0);
}

void ShutterEffect::setResolution() {
    shader->setParameterValues("uResolution", {flixel::FlxG::width, flixel::FlxG::height});
}

int ShutterEffect::set_shutterTargetMode(int value) {
    shutterTargetMode = value;
    shader->setParameterValues("shutterTargetMode", {value});
    return value;
}

double ShutterEffect::set_radius(double value) {
    // Negative radii are stored as 0, so the result can differ from the argument: -5 returns 0.
    radius = value < 0 ? 0 : value;
    shader->setParameterValues("uCircleRadius", {radius});
    return radius;
}

double ShutterEffect::set_shutterCenterX(double value) {
    shutterCenterX = value;
    shader->setParameterValues("centerPtX", {value});
    return value;
}

double ShutterEffect::set_shutterCenterY(double value) {
    shutterCenterY = value;
    shader->setParameterValues("centerPtY", {value});
    return value;
}

bool ShutterEffect::set_isActive(bool value) {
    isActive = value;
    shader->setParameterValues("shaderIsActive", {value});
    return value;
}

// Properties are registered together with their setters, so that a write by name can update the
// uniform as well as the field.
HX_REGISTER {
    hx::bind<ShutterShader>("shaders.ShutterShader").extends<flixel::FlxGraphicsShader>();
    hx::bind<ShutterEffect>("shaders.ShutterEffect")
        .staticVar("SHUTTER_TARGET_FLXSPRITE", &ShutterEffect::SHUTTER_TARGET_FLXSPRITE)
        .staticVar("SHUTTER_TARGET_FLXCAMERA", &ShutterEffect::SHUTTER_TARGET_FLXCAMERA)
        .prop("shutterTargetMode", &ShutterEffect::shutterTargetMode, nullptr, &ShutterEffect::set_shutterTargetMode)
        .var("shader", &ShutterEffect::shader)
        .prop("radius", &ShutterEffect::radius, nullptr, &ShutterEffect::set_radius)
        .prop("shutterCenterX", &ShutterEffect::shutterCenterX, nullptr, &ShutterEffect::set_shutterCenterX)
        .prop("shutterCenterY", &ShutterEffect::shutterCenterY, nullptr, &ShutterEffect::set_shutterCenterY)
        .prop("isActive", &ShutterEffect::isActive, nullptr, &ShutterEffect::set_isActive)
        .method("setResolution", &ShutterEffect::setResolution)
        .method("set_shutterTargetMode", &ShutterEffect::set_shutterTargetMode, hx::arg("value"))
        .method("set_radius", &ShutterEffect::set_radius, hx::arg("value"))
        .method("set_shutterCenterX", &ShutterEffect::set_shutterCenterX, hx::arg("value"))
        .method("set_shutterCenterY", &ShutterEffect::set_shutterCenterY, hx::arg("value"))
        .method("set_isActive", &ShutterEffect::set_isActive, hx::arg("value"));
}

} // namespace shaders
