/*
 * Registers the border styles for scripts, names in the enum's order.
 */
#include "flixel/text/FlxTextBorderStyle.hpp"

#include "hx/Bind.hpp"

namespace flixel {

HX_REGISTER {
    hx::bindEnum<FlxTextBorderStyle>("flixel.text.FlxTextBorderStyle", {"NONE", "SHADOW", "OUTLINE", "OUTLINE_FAST"});
}

} // namespace flixel
