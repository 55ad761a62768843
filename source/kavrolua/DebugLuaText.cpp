#include "kavrolua/DebugLuaText.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"
#include "kavrolua/VandroLua.hpp"

#include <algorithm>

namespace kavrolua {

DebugLuaText::DebugLuaText() : flixel::FlxText(10, 10, flixel::FlxG::width - 20, "", 16) {
    setFormat(backend::Paths::font("vcr.ttf"), 16, flixel::FlxColor::WHITE, "left",
              flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    scrollFactor->set(0, 0);
    set_borderSize(1);
}

void DebugLuaText::update(double elapsed) {
    flixel::FlxText::update(elapsed);
    disableTime = std::max(disableTime - elapsed, 0.0);
    if (disableTime < 1) set_alpha(disableTime);
    if (alpha == 0 || y >= flixel::FlxG::height) kill();
}

void DebugLuaText::addTo(flixel::FlxGroup& list, const hx::String& text, int32_t color) {
    hx::Ref<DebugLuaText> line(dynamic_cast<DebugLuaText*>(list.getFirstDead().get()));
    if (line) line->revive();
    else line = hx::make<DebugLuaText>();
    line->set_text(text);
    line->set_color(flixel::FlxColor(static_cast<uint32_t>(color)));
    line->disableTime = 6;
    line->set_alpha(1);
    line->setPosition(10, 8 - line->get_height());
    const double shift = line->get_height() + 2;
    line->y += shift;
    list.forEachAlive([&](flixel::FlxBasic* member) {
        if (member == line.get()) return;
        if (auto* other = dynamic_cast<flixel::FlxObject*>(member)) other->y += shift;
    });
    list.add(line);
    trace(text.str());
}

HX_REGISTER {
    hx::bind<DebugLuaText>("kavrolua.DebugLuaText")
        .extends<flixel::FlxText>()
        .var("disableTime", &DebugLuaText::disableTime);
}

} // namespace kavrolua
