/*
 * Defines the alignment strings and registers them as statics for scripts; the values are lower
 * case, the form in which FlxText's header lists the alignments it takes.
 */
#include "flixel/text/FlxTextAlign.hpp"

#include "hx/Bind.hpp"

namespace flixel {

const hx::String FlxTextAlign::LEFT = "left";
const hx::String FlxTextAlign::CENTER = "center";
const hx::String FlxTextAlign::RIGHT = "right";
const hx::String FlxTextAlign::JUSTIFY = "justify";

HX_REGISTER {
    hx::bind<FlxTextAlign>("flixel.text.FlxTextAlign")
        .staticVar("LEFT", &FlxTextAlign::LEFT)
        .staticVar("CENTER", &FlxTextAlign::CENTER)
        .staticVar("RIGHT", &FlxTextAlign::RIGHT)
        .staticVar("JUSTIFY", &FlxTextAlign::JUSTIFY);
}

} // namespace flixel
