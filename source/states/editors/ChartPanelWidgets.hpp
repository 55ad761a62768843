#pragma once
// Small makers shared by the chart editor's panel pages.
#include "flixel/FlxObject.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/ui/FlxButton.hpp"

#include <functional>

namespace states::editors::panel {

// A plain caption 15 px above the widget it names, at its x (plus dx).
inline hx::Ref<flixel::FlxText> caption(const flixel::FlxObject& over, const char* text, double dx = 0) {
    return hx::make<flixel::FlxText>(over.x + dx, over.y - 15, 0, text);
}

// A button with a face colour and, when given, a label colour.
inline hx::Ref<flixel::FlxButton> button(double x, double y, const char* text, std::function<void()> onClick,
                                         uint32_t face = 0, uint32_t label = 0) {
    auto made = hx::make<flixel::FlxButton>(x, y, text, std::move(onClick));
    if (face) made->set_color(flixel::FlxColor(face));
    if (label) made->label->set_color(flixel::FlxColor(label));
    return made;
}

constexpr uint32_t RED = 0xFFFF0000;
constexpr uint32_t WHITE = 0xFFFFFFFF;

} // namespace states::editors::panel
