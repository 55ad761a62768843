#pragma once
// The framework's shader class (flixel.system.FlxAssets.FlxShader): an openfl Shader whose
// texts are in the mods' dialect.
#include "openfl/display/Shader.hpp"

namespace flixel {

class FlxShader : public openfl::Shader {
    HX_CLASS(FlxShader, openfl::Shader)
    explicit FlxShader(std::string fragmentSource = "", std::string vertexSource = "")
        : openfl::Shader(std::move(fragmentSource), std::move(vertexSource)) {}
};

} // namespace flixel
