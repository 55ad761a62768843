#pragma once
// The glyph pages every text draws from: a few large bitmaps holding white pixels whose
// alpha is the glyph's coverage, filled shelf by shelf. A glyph goes in once per face and
// size; texts tint it when they draw.
#include "openfl/display/BitmapData.hpp"

#include <vector>

namespace openfl {

class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 512;

    struct Slot {
        BitmapData* page = nullptr;
        int x = 0;
        int y = 0;
    };

    static GlyphAtlas& shared();

    // Copies a width × height coverage bitmap (`pitch` bytes a row) into a page.
    Slot add(int width, int height, const unsigned char* coverage, int pitch);

private:
    struct Page {
        hx::Ref<BitmapData> bitmap;
        int shelfY = 0;      // top of the open shelf
        int shelfHeight = 0; // tallest glyph on it
        int penX = 0;        // next free column on it
    };
    // A spot of width × height on the last page, opening a shelf or a page when it is full.
    Page& place(int width, int height);

    std::vector<Page> pages_;
};

} // namespace openfl
