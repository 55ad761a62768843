#pragma once
// The kit's look, drawn in code so that no image file is needed: framed boxes, a tick and
// arrow heads, each in a picture of its own (widgets are resized one by one).
#include "flixel/graphics/FlxGraphic.hpp"

#include <cstdint>

namespace flixel::uiskin {

constexpr uint32_t BORDER = 0xFF404040;
constexpr uint32_t FACE = 0xFFE0E0E0;
constexpr uint32_t FACE_LIGHT = 0xFFF4F4F4;
constexpr uint32_t FACE_DARK = 0xFFB4B4B4;
constexpr uint32_t PANEL = 0xFFCCCCCC;
constexpr uint32_t TEXT = 0xFF333333;
constexpr uint32_t FIELD = 0xFFFFFFFF;
constexpr uint32_t FIELD_TEXT = 0xFF000000;
constexpr uint32_t HIGHLIGHT = 0xFF9AB8E8;

// A box of `fill` inside a one-pixel frame of `border`.
hx::Ref<FlxGraphic> box(int width, int height, uint32_t fill, uint32_t border = BORDER);
// `frames` boxes of one size stacked downward, one fill each: a button's looks.
hx::Ref<FlxGraphic> boxStrip(int width, int height, const uint32_t* fills, int frames);
// A tick mark on a transparent square.
hx::Ref<FlxGraphic> tick(int side, uint32_t color);
// A solid triangle pointing up or down, centred on a framed box of `fill`.
hx::Ref<FlxGraphic> arrow(int width, int height, uint32_t color, bool up, uint32_t fill = FACE);

} // namespace flixel::uiskin
