/*
 * Cuts a graphic into a grid of equal, unnamed frames and remembers the result on the graphic
 * under its tile size. Frames are added row by row, so the tile at (col, row) has index row *
 * numCols + col. Repeated calls with one size share a single collection.
 */
#include "flixel/graphics/frames/FlxTileFrames.hpp"

#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "hx/Bind.hpp"

#include <string>

namespace flixel {

FlxTileFrames::FlxTileFrames(hx::Ref<FlxGraphic> parent)
    : FlxFramesCollection(std::move(parent), FlxFrameCollectionType::TILES) {}

hx::Ref<FlxTileFrames> FlxTileFrames::fromGraphic(hx::Ref<FlxGraphic> graphic, int tileWidth, int tileHeight) {
    if (!graphic || graphic->get_isDestroyed()) return nullptr;
    const int w = graphic->get_width(), h = graphic->get_height();
    // Zero or negative means the full side of the graphic. It is resolved before the key is built,
    // so 0 and the explicit full size find the same collection.
    if (tileWidth <= 0) tileWidth = w;
    if (tileHeight <= 0) tileHeight = h;
    // Still not positive means the graphic itself has no extent; going on would divide by zero
    // below.
    if (tileWidth <= 0 || tileHeight <= 0) return nullptr;
    const int type = static_cast<int>(FlxFrameCollectionType::TILES);
    std::string size = std::to_string(tileWidth);
    size += 'x';
    size += std::to_string(tileHeight);
    if (auto known = graphic->findFrames(type, size))
        return hx::Ref<FlxTileFrames>(dynamic_cast<FlxTileFrames*>(known.get()));
    auto tiles = hx::make<FlxTileFrames>(graphic);
    tiles->tileWidth_ = tileWidth;
    tiles->tileHeight_ = tileHeight;
    // Division drops partial tiles: a 100 x 64 sheet with 32 x 32 tiles gives 3 columns and 2
    // rows, leaving 4 pixels on the right unused. A tile larger than the sheet gives an empty
    // collection.
    tiles->cols_ = w / tileWidth;
    tiles->rows_ = h / tileHeight;
    for (int row = 0; row < tiles->rows_; ++row)
        for (int col = 0; col < tiles->cols_; ++col)
            tiles->addSpriteSheetFrame(col * tileWidth, row * tileHeight, tileWidth, tileHeight);
    graphic->keepFrames(type, size, tiles);
    return tiles;
}

hx::Ref<FlxTileFrames> FlxTileFrames::fromFrame(const hx::Dynamic& source, int tileWidth, int tileHeight) {
    // Takes whatever graphicOf() accepts; a source it cannot resolve arrives as null, and
    // fromGraphic() returns null in turn.
    return fromGraphic(FlxAtlasFrames::graphicOf(source), tileWidth, tileHeight);
}

HX_REGISTER {
    hx::bind<FlxTileFrames>("flixel.graphics.frames.FlxTileFrames")
        .extends<FlxFramesCollection>()
        .staticMethod("fromGraphic", &FlxTileFrames::fromGraphic, hx::arg("graphic"), hx::arg("tileWidth"),
                      hx::arg("tileHeight"))
        .staticMethod("fromFrame", &FlxTileFrames::fromFrame, hx::arg("source"), hx::arg("tileWidth"),
                      hx::arg("tileHeight"))
        .prop("tileWidth", &FlxTileFrames::get_tileWidth)
        .prop("tileHeight", &FlxTileFrames::get_tileHeight)
        .prop("numCols", &FlxTileFrames::get_numCols)
        .prop("numRows", &FlxTileFrames::get_numRows);
}

} // namespace flixel
