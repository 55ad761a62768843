#pragma once
// Frames cut from a graphic as a grid of equal cells, numbered left to right, top to bottom.
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "hx/Dynamic.hpp"

namespace flixel {

class FlxTileFrames : public FlxFramesCollection {
    HX_CLASS(FlxTileFrames, FlxFramesCollection)
    explicit FlxTileFrames(hx::Ref<FlxGraphic> parent);

    // Cells of tileWidth × tileHeight (a side of 0 takes the whole picture's side); cells that
    // do not fit whole are left out. A null graphic gives null. Shared per graphic and size.
    static hx::Ref<FlxTileFrames> fromGraphic(hx::Ref<FlxGraphic> graphic, int tileWidth, int tileHeight);
    // The same from an FlxGraphic, a BitmapData or an image path.
    static hx::Ref<FlxTileFrames> fromFrame(const hx::Dynamic& source, int tileWidth, int tileHeight);

    int get_tileWidth() const { return tileWidth_; }
    int get_tileHeight() const { return tileHeight_; }
    int get_numCols() const { return cols_; }
    int get_numRows() const { return rows_; }

private:
    int tileWidth_ = 0, tileHeight_ = 0, cols_ = 0, rows_ = 0;
};

} // namespace flixel
