#pragma once
// The sprite shader every program shader derives from: its fragment text is written against the
// standard header (`#pragma header`: `bitmap`, `openfl_TextureCoordv`, `openfl_TextureSize`,
// `hasTransform`, `hasColorTransform`, `flixel_texture2D`) and drawn with the default vertex
// stage unless it brings its own.
#include "flixel/system/FlxAssets.hpp"

namespace flixel {

class FlxGraphicsShader : public FlxShader {
    HX_CLASS(FlxGraphicsShader, FlxShader)
    explicit FlxGraphicsShader(std::string fragmentSource = "", std::string vertexSource = "")
        : FlxShader(std::move(fragmentSource), std::move(vertexSource)) {}
};

} // namespace flixel
