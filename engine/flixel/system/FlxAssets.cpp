/*
 * Registers FlxShader for scripts as an openfl::Shader whose two source texts may both be left
 * out.
 */
#include "flixel/system/FlxAssets.hpp"

#include "hx/Bind.hpp"

namespace flixel {

HX_REGISTER {
    hx::bind<FlxShader>("flixel.system.FlxAssets.FlxShader")
        .extends<openfl::Shader>()
        .constructor<std::string, std::string>(hx::arg("fragmentSource") = "", hx::arg("vertexSource") = "");
}

} // namespace flixel
