#include "kavrolua/DebugLuaText.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"

namespace kavrolua {

using flixel::FlxColor;
using flixel::FlxG;

DebugLuaText::DebugLuaText() : FlxText(10, 10, FlxG::width - 20, "", 16) {
    setFormat(backend::Paths::font("vcr.ttf"), 16, FlxColor::WHITE, "left", flixel::FlxTextBorderStyle::OUTLINE,
              FlxColor::BLACK);
    scrollFactor->set(0, 0);
    set_borderSize(1);
}

void DebugLuaText::update(double elapsed) {
    FlxText::update(elapsed);
    disableTime -= elapsed;
    if (disableTime < 0) disableTime = 0;
    if (disableTime < 1) set_alpha(disableTime);
    if (alpha == 0 || y >= FlxG::height) kill();
}

HX_REGISTER {
    hx::bind<DebugLuaText>("kavrolua.DebugLuaText")
        .extends<flixel::FlxText>()
        .var("disableTime", &DebugLuaText::disableTime);
}

} // namespace kavrolua
