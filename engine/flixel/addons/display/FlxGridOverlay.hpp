#pragma once
// Checkerboards: cells of cellWidth × cellHeight in two colours, alternating along each row
// and (with `alternate`) from row to row.
#include "flixel/FlxSprite.hpp"

namespace flixel {

class FlxGridOverlay {
public:
    static constexpr uint32_t COLOR1 = 0xFFE7E6E6;
    static constexpr uint32_t COLOR2 = 0xFFD9D5D5;

    // A sprite of width × height pixels (-1: the game's size) showing the grid, on its own
    // graphic.
    static hx::Ref<FlxSprite> create(int cellWidth, int cellHeight, int width = -1, int height = -1,
                                     bool alternate = true, FlxColor color1 = COLOR1, FlxColor color2 = COLOR2);
    static hx::Ref<openfl::BitmapData> createGrid(int cellWidth, int cellHeight, int width, int height,
                                                  bool alternate = true, FlxColor color1 = COLOR1,
                                                  FlxColor color2 = COLOR2);
};

} // namespace flixel
