#pragma once
// Where a rasterised glyph lives in the shared atlas and how it sits on the pen.
namespace openfl {

class BitmapData;

struct Glyph {
    BitmapData* page = nullptr; // null for glyphs with no pixels (spaces)
    int atlasX = 0;
    int atlasY = 0;
    int width = 0;
    int height = 0;
    int left = 0; // from the pen to the bitmap's left edge
    int top = 0;  // from the baseline up to the bitmap's top edge
    float advance = 0;
};

} // namespace openfl
