#pragma once
// Palette recolouring of note art: the artwork's red, green and blue channels each pick one of
// three colours. RGBPalette keeps one shader's uniforms in step with its colours; every sprite
// showing that shader shows those colours. RGBShaderReference is a sprite's handle on a shared
// lane palette that turns into the sprite's own copy on its first differing change.
#include "flixel/graphics/tile/FlxGraphicsShader.hpp"
#include "flixel/util/FlxColor.hpp"
#include "hx/Object.hpp"

namespace flixel {
class FlxSprite;
}

namespace shaders {

class RGBPaletteShader : public flixel::FlxGraphicsShader {
    HX_CLASS(RGBPaletteShader, flixel::FlxGraphicsShader)
    RGBPaletteShader();

    // The palette's uniforms and `paletteRecolor(color)`, for shaders that recolour like it.
    static const char* const RECOLOR_SOURCE;

private:
    static const std::string& text();
};

class RGBPalette : public hx::Object {
    HX_CLASS(RGBPalette, hx::Object)
    RGBPalette();
    // Showing these colours from the start.
    RGBPalette(flixel::FlxColor red, flixel::FlxColor green, flixel::FlxColor blue, double multiplier);

    hx::Ref<RGBPaletteShader> shader;
    flixel::FlxColor r = 0xFFFF0000;
    flixel::FlxColor g = 0xFF00FF00;
    flixel::FlxColor b = 0xFF0000FF;
    double mult = 1;

    flixel::FlxColor set_r(flixel::FlxColor color);
    flixel::FlxColor set_g(flixel::FlxColor color);
    flixel::FlxColor set_b(flixel::FlxColor color);
    // Kept within 0..1.
    double set_mult(double value);
};

class RGBShaderReference : public hx::Object {
    HX_CLASS(RGBShaderReference, hx::Object)
    // Puts the palette's shader on the owner.
    RGBShaderReference(flixel::FlxSprite* owner, hx::Ref<RGBPalette> palette);

    flixel::FlxColor r;
    flixel::FlxColor g;
    flixel::FlxColor b;
    double mult = 1;
    bool enabled = true;

    // The palette in use: the shared one, or this sprite's own copy after the first change.
    hx::Ref<RGBPalette> parent;
    // The sprite owns the reference, so this points back without keeping it alive.
    hx::Weak<flixel::FlxSprite> _owner;
    hx::Ref<RGBPalette> _original;
    // A private copy may still be made.
    bool allowNew = true;

    flixel::FlxColor set_r(flixel::FlxColor color);
    flixel::FlxColor set_g(flixel::FlxColor color);
    flixel::FlxColor set_b(flixel::FlxColor color);
    double set_mult(double value);
    bool set_enabled(bool value);

    // Once only: gives the sprite its own palette, a copy of the shared one.
    void cloneOriginal();

private:
    void showShader(const hx::Ref<RGBPalette>& palette);
};

} // namespace shaders
