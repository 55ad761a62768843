#pragma once
// The base of the kit's composite widgets: a sprite group with the name and parameter list
// that its events carry.
#include "flixel/group/FlxSpriteGroup.hpp"
#include "hx/String.hpp"

namespace flixel {

class FlxUIGroup : public FlxSpriteGroup {
    HX_CLASS(FlxUIGroup, FlxSpriteGroup)
    explicit FlxUIGroup(double x = 0, double y = 0);

    hx::String name;
    hx::Ref<hx::Array> params;
};

} // namespace flixel
