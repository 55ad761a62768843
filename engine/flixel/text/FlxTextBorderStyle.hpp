#pragma once
// What a text draws around its glyphs: nothing, a drop shadow, a full outline, or a
// cheaper outline from the four diagonals only.
namespace flixel {

enum class FlxTextBorderStyle { NONE, SHADOW, OUTLINE, OUTLINE_FAST };

} // namespace flixel
