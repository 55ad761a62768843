/*
 * Draws an 11 × 11 cross pixel by pixel into its own bitmap, and registers the class so that
 * scripts can construct it.
 */
#include "flixel/system/debug/interaction/tools/GraphicCursorCross.hpp"

#include "hx/Bind.hpp"

#include <cstdlib>

namespace flixel {

GraphicCursorCross::GraphicCursorCross(int, int) : openfl::BitmapData(SIZE, SIZE, true, 0) {
    // With SIZE 11, mid is 5: row and column 5 are LINE, rows and columns 4 and 6 are RIM. The
    // LINE test comes first, so the rim never cuts the arms: (5, 4) is LINE, (4, 4) is RIM. Other
    // pixels keep the transparent fill.
    const int mid = SIZE / 2;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const int across = std::abs(x - mid), down = std::abs(y - mid);
            if (across == 0 || down == 0)
                setPixel32(x, y, LINE);
            else if (across == 1 || down == 1)
                setPixel32(x, y, RIM);
        }
    }
}

HX_REGISTER {
    hx::bind<GraphicCursorCross>("flixel.system.debug.interaction.tools.GraphicCursorCross")
        .extends<openfl::BitmapData>()
        .constructor<int, int>(hx::arg("width") = 0, hx::arg("height") = 0);
}

} // namespace flixel
