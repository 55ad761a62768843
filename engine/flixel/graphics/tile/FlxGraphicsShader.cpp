/*
 * Makes the sprite shader constructible from scripts, where both source texts may be omitted and
 * then default to empty.
 */
#include "flixel/graphics/tile/FlxGraphicsShader.hpp"

#include "hx/Bind.hpp"

namespace flixel {

HX_REGISTER {
    hx::bind<FlxGraphicsShader>("flixel.graphics.tile.FlxGraphicsShader")
        .extends<FlxShader>()
        .constructor<std::string, std::string>(hx::arg("fragmentSource") = "", hx::arg("vertexSource") = "");
}

} // namespace flixel
