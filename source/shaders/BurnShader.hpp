#pragma once
// A colour-burn blend of the picture with `uBlendColor` (red, green, blue, opacity in 0..1),
// which scripts write; the alpha channel is burned too.
#include "flixel/graphics/tile/FlxGraphicsShader.hpp"

namespace shaders {

class BurnShader : public flixel::FlxGraphicsShader {
    HX_CLASS(BurnShader, flixel::FlxGraphicsShader)
    BurnShader();

    static const char* const FRAGMENT_SOURCE;
};

} // namespace shaders
