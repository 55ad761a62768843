/*
 * Paints a two-colour grid pixel by pixel into a bitmap, and can wrap that bitmap in a sprite.
 * create settles the size and leaves the painting to createGrid, which can also be called alone
 * for the bitmap.
 */
#include "flixel/addons/display/FlxGridOverlay.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"

#include <algorithm>
#include <vector>

namespace flixel {

hx::Ref<FlxSprite> FlxGridOverlay::create(int cellWidth, int cellHeight, int width, int height, bool alternate,
                                          FlxColor color1, FlxColor color2) {
    // Only a negative side takes the game's size; a 0 goes through and createGrid raises it to 1.
    if (width < 0) width = FlxG::width;
    if (height < 0) height = FlxG::height;
    auto sprite = hx::make<FlxSprite>();
    sprite->set_pixels(createGrid(cellWidth, cellHeight, width, height, alternate, color1, color2));
    return sprite;
}

hx::Ref<openfl::BitmapData> FlxGridOverlay::createGrid(int cellWidth, int cellHeight, int width, int height,
                                                       bool alternate, FlxColor color1, FlxColor color2) {
    // Cells of at least one pixel keep the divisions below away from zero.
    cellWidth = std::max(cellWidth, 1);
    cellHeight = std::max(cellHeight, 1);
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Rows from top to bottom, each left to right; the cast makes the product size_t, so it does
    // not overflow int.
    std::vector<uint32_t> argb(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const int row = y / cellHeight;
        for (int x = 0; x < width; ++x) {
            // With 10 × 10 cells, pixel (25, 12) is in column 2, row 1: the sum 3 is odd and gives
            // color2. Without alternate the row is not counted, 2 is even and gives color1, and
            // the grid becomes vertical stripes.
            const bool odd = (x / cellWidth + (alternate ? row : 0)) % 2 == 1;
            argb[static_cast<size_t>(y) * width + x] = odd ? color2 : color1;
        }
    }
    return openfl::BitmapData::fromPixels(width, height, std::move(argb));
}

// These defaults repeat the ones in the class declaration, so a change has to be made in both
// places.
HX_REGISTER {
    hx::bind<FlxGridOverlay>("flixel.addons.display.FlxGridOverlay")
        .staticMethod("create", &FlxGridOverlay::create, hx::arg("cellWidth"), hx::arg("cellHeight"),
                      hx::arg("width") = -1, hx::arg("height") = -1, hx::arg("alternate") = true,
                      hx::arg("color1") = FlxColor(FlxGridOverlay::COLOR1),
                      hx::arg("color2") = FlxColor(FlxGridOverlay::COLOR2))
        .staticMethod("createGrid", &FlxGridOverlay::createGrid, hx::arg("cellWidth"), hx::arg("cellHeight"),
                      hx::arg("width"), hx::arg("height"), hx::arg("alternate") = true,
                      hx::arg("color1") = FlxColor(FlxGridOverlay::COLOR1),
                      hx::arg("color2") = FlxColor(FlxGridOverlay::COLOR2));
}

} // namespace flixel
