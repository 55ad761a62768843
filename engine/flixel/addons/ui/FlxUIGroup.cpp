/*
 * Hands the position to the sprite group and binds name and params as plain variables, so
 * assigning them runs no setter.
 */
#include "flixel/addons/ui/FlxUIGroup.hpp"

#include "hx/Bind.hpp"

namespace flixel {

FlxUIGroup::FlxUIGroup(double x, double y) : FlxSpriteGroup(x, y) {}

HX_REGISTER {
    hx::bind<FlxUIGroup>("flixel.addons.ui.FlxUIGroup")
        .extends<FlxSpriteGroup>()
        .var("name", &FlxUIGroup::name)
        .var("params", &FlxUIGroup::params)
        .constructor<double, double>(hx::arg("x") = 0.0, hx::arg("y") = 0.0);
}

} // namespace flixel
