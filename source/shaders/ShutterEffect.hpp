#pragma once
// A circular iris: everything outside the circle goes black. Distances are in game-size pixels
// (`uResolution` is the game's size), stretched over whatever texture the target draws from.
#include "flixel/graphics/tile/FlxGraphicsShader.hpp"

namespace shaders {

class ShutterShader : public flixel::FlxGraphicsShader {
    HX_CLASS(ShutterShader, flixel::FlxGraphicsShader)
    ShutterShader();

    static const char* const FRAGMENT_SOURCE;
};

class ShutterEffect : public hx::Object {
    HX_CLASS(ShutterEffect, hx::Object)
    // What the shader is put on: inside the circle a sprite turns transparent, a camera shows.
    static constexpr int SHUTTER_TARGET_FLXSPRITE = 0;
    static constexpr int SHUTTER_TARGET_FLXCAMERA = 1;

    ShutterEffect();

    int shutterTargetMode = SHUTTER_TARGET_FLXSPRITE;
    hx::Ref<ShutterShader> shader;
    double radius = 0; // never negative
    double shutterCenterX = 0;
    double shutterCenterY = 0;
    bool isActive = true;

    // The game's size into the shader; again after the game size changes.
    void setResolution();

    int set_shutterTargetMode(int value);
    double set_radius(double value);
    double set_shutterCenterX(double value);
    double set_shutterCenterY(double value);
    bool set_isActive(bool value);
};

} // namespace shaders
