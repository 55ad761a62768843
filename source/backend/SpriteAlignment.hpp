#pragma once
// The nine screen anchors FlxObjectTools.screenAlignment places a sprite on, row by row.
namespace backend {

enum class SpriteAlignment { TOPLEFT, TOPMID, TOPRIGHT, MIDLEFT, MIDDLE, MIDRIGHT, BOTTOMLEFT, BOTTOM, BOTTOMRIGHT };

} // namespace backend
