#pragma once
// The debugger's cross-hair cursor: a small white cross with a dark rim, drawn in code so it
// needs no asset file. Editors scale it to the size they want.
#include "hx/Class.hpp"
#include "openfl/display/BitmapData.hpp"

namespace flixel {

class GraphicCursorCross : public openfl::BitmapData {
    HX_CLASS(GraphicCursorCross, openfl::BitmapData)
    static constexpr int SIZE = 11;
    static constexpr uint32_t LINE = 0xFFFFFFFF;
    static constexpr uint32_t RIM = 0xFF000000;

    // The size arguments are there for scripts' `new GraphicCursorCross(0, 0)`; the cross is
    // always SIZE × SIZE.
    explicit GraphicCursorCross(int width = 0, int height = 0);
};

} // namespace flixel
