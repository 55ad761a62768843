/*
 * Packs glyph bitmaps into shared pages, left to right along shelves. add() asks place() for a
 * spot, copies the pixels and only then moves the pen, so the two must stay paired. Pages are
 * never removed, which keeps the bitmap pointers in slots valid.
 */
#include "openfl/text/GlyphAtlas.hpp"

#include <algorithm>

namespace openfl {

namespace {

constexpr int PADDING = 1; // keeps neighbours out of a smoothed sample

} // namespace

GlyphAtlas& GlyphAtlas::shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::Page& GlyphAtlas::place(int width, int height) {
    const int w = width + PADDING, h = height + PADDING;
    if (!pages_.empty()) {
        Page& page = pages_.back();
        // With the pen at 500, a glyph 20 wide needs 21 columns and passes 512, so a new shelf
        // opens below the tallest glyph of this one.
        if (page.penX + w > PAGE_SIZE) {
            page.shelfY += page.shelfHeight;
            page.shelfHeight = 0;
            page.penX = 0;
        }
        if (page.shelfY + h <= PAGE_SIZE) return page;
    }
    pages_.push_back({hx::make<BitmapData>(PAGE_SIZE, PAGE_SIZE, true, 0x00FFFFFF), 0, 0, 0});
    return pages_.back();
}

GlyphAtlas::Slot GlyphAtlas::add(int width, int height, const unsigned char* coverage, int pitch) {
    width = std::min(width, PAGE_SIZE - PADDING);
    height = std::min(height, PAGE_SIZE - PADDING);
    Page& page = place(width, height);
    const Slot slot{page.bitmap.get(), page.penX, page.shelfY};
    uint32_t* pixels = page.bitmap->editPixels();
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = coverage + static_cast<ptrdiff_t>(y) * pitch;
        uint32_t* out = pixels + static_cast<size_t>(slot.y + y) * PAGE_SIZE + slot.x;
        // Coverage becomes alpha over white: 128 gives 0x80FFFFFF.
        for (int x = 0; x < width; ++x)
            out[x] = uint32_t(row[x]) << 24 | 0xFFFFFF;
    }
    page.penX += width + PADDING;
    page.shelfHeight = std::max(page.shelfHeight, height + PADDING);
    return slot;
}

} // namespace openfl
