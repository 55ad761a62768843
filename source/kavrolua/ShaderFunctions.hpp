#pragma once
// The sixteen functions by which scripts put runtime shaders on sprites and read and set their
// uniforms. Loading a shader and attaching one work on the calling script's own shader cache;
// the uniform functions are shared by every script.
#include "hx/String.hpp"

namespace flixel {
class FlxRuntimeShader;
}

namespace kavrolua {

class VandroLua;

class ShaderFunctions {
public:
    static void implement(VandroLua& script);
    // The runtime shader of the sprite the name resolves to; null (after reporting a name that
    // resolves to no sprite) otherwise.
    static flixel::FlxRuntimeShader* getShader(const hx::String& obj);
};

} // namespace kavrolua
