/*
 * Paints the widgets' pictures pixel by pixel into new bitmaps. The framed boxes all go through
 * strip, which stacks one or more frames downward; arrow draws its triangle over such a box, while
 * tick starts from a transparent square.
 */
#include "flixel/addons/ui/UISkin.hpp"

#include "openfl/display/BitmapData.hpp"

#include <algorithm>
#include <cmath>

namespace flixel::uiskin {

namespace {

// Kept out of the bitmap cache: a widget's picture is its own, and no cache clearing drops it.
hx::Ref<FlxGraphic> graphicOf(hx::Ref<openfl::BitmapData> bitmap) {
    return hx::make<FlxGraphic>(nullptr, std::move(bitmap));
}

void frame(openfl::BitmapData& b, int top, int width, int height, uint32_t fill, uint32_t border) {
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Edges are judged within the one box, so each box of a strip gets its own complete
            // border.
            const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
            b.setPixel32(x, top + y, edge ? border : fill);
        }
}

hx::Ref<FlxGraphic> strip(int width, int height, const uint32_t* fills, int frames, uint32_t border) {
    // A widget sized to zero or less still gets a picture of at least one pixel.
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto b = hx::make<openfl::BitmapData>(width, height * frames, true, 0);
    for (int i = 0; i < frames; ++i)
        frame(*b, i * height, width, height, fills[i], border);
    return graphicOf(b);
}

} // namespace

hx::Ref<FlxGraphic> box(int width, int height, uint32_t fill, uint32_t border) {
    return strip(width, height, &fill, 1, border);
}

hx::Ref<FlxGraphic> boxStrip(int width, int height, const uint32_t* fills, int frames) {
    return strip(width, height, fills, frames, BORDER);
}

hx::Ref<FlxGraphic> tick(int side, uint32_t color) {
    auto b = hx::make<openfl::BitmapData>(side, side, true, 0);
    // Two strokes two pixels thick: down from the left middle, then up to the top right.
    const double knee = side * 0.4, low = side - 3.0, mid = side * 0.5, top = 2.0;
    for (int x = 2; x < side - 1; ++x) {
        const double y =
            x <= knee ? mid + (low - mid) * (x - 2) / (knee - 2) : low - (low - top) * (x - knee) / (side - 2 - knee);
        const int row = static_cast<int>(std::lround(y));
        for (int t = -1; t <= 0; ++t)
            if (row + t >= 0 && row + t < side) b->setPixel32(x, row + t, color);
    }
    return graphicOf(b);
}

hx::Ref<FlxGraphic> arrow(int width, int height, uint32_t color, bool up, uint32_t fill) {
    hx::Ref<FlxGraphic> g = box(width, height, fill);
    openfl::BitmapData* b = g->get_bitmap().get();
    // A 20 by 20 box gives half 6: pointing up, the tip is one pixel at row 7 and the base 13
    // pixels at row 13. Pointing down mirrors this.
    const int half = std::min(width, height) / 3;
    const int cx = width / 2, cy = height / 2;
    for (int row = 0; row <= half; ++row) {
        const int y = up ? cy - half / 2 + row : cy + half / 2 - row;
        for (int x = cx - row; x <= cx + row; ++x)
            if (x >= 0 && x < width && y >= 0 && y < height) b->setPixel32(x, y, color);
    }
    return g;
}

} // namespace flixel::uiskin
