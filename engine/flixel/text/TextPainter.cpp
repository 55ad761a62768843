/*
 * Paints a laid-out text into a caller's pixel buffer by way of 8-bit coverage masks. paint()
 * clears the glyph mask and has stampGlyphs() fill it from the atlas pages; with a visible border,
 * growBorder() then calls spread() to build a second mask from shifted copies of the first.
 * Finally the masks are coloured and combined pixel by pixel. The helpers rely on width_, height_
 * and the masks that paint() sets up, so they must run after it has done so.
 */
#include "flixel/text/TextPainter.hpp"

#include "openfl/display/BitmapData.hpp"
#include "openfl/text/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

float channel(uint32_t color, int shift) {
    return static_cast<float>(color >> shift & 255);
}

} // namespace

void TextPainter::paint(const openfl::TextLayout& layout, int originX, int originY, uint32_t textColor,
                        const TextBorder& border, uint32_t* out, int width, int height) {
    width_ = width;
    height_ = height;
    const size_t count = static_cast<size_t>(width) * height;
    glyphMask_.assign(count, 0);
    stampGlyphs(layout, originX, originY);

    // A border with no size or with zero alpha cannot show, so it takes the cheaper path below.
    const bool bordered = border.style != FlxTextBorderStyle::NONE && border.size > 0 && (border.color >> 24) != 0;
    if (!bordered) {
        const uint32_t rgb = textColor & 0xFFFFFF;
        // Coverage goes into the alpha byte and the colour stays at full strength, so the pixels
        // are not premultiplied.
        for (size_t i = 0; i < count; ++i)
            out[i] = glyphMask_[i] ? (uint32_t(glyphMask_[i]) << 24 | rgb) : 0;
        return;
    }
    borderMask_.assign(count, 0);
    growBorder(border);
    // The text laid over its border, branch-free so the loop vectorises.
    const float tr = channel(textColor, 16), tg = channel(textColor, 8), tb = channel(textColor, 0);
    const float br = channel(border.color, 16), bg = channel(border.color, 8), bb = channel(border.color, 0);
    // Divides by 255 twice, once for the border's alpha and once for the mask byte it will
    // multiply.
    const float borderAlpha = channel(border.color, 24) / (255.0f * 255.0f);
    const uint8_t* glyphs = glyphMask_.data();
    const uint8_t* borders = borderMask_.data();
    for (size_t i = 0; i < count; ++i) {
        const float ta = static_cast<float>(glyphs[i]) * (1.0f / 255.0f);
        // The border shows only through what the glyph leaves open: with ta 0.5 over a solid
        // border, ba is 0.5, the result is opaque and the colours mix equally.
        const float ba = static_cast<float>(borders[i]) * borderAlpha * (1.0f - ta);
        const float a = ta + ba;
        const float scale = 1.0f / (a + 1e-6f); // never a division by zero, no branch
        const float wt = ta * scale, wb = ba * scale;
        const int32_t alpha = static_cast<int32_t>(a * 255.0f + 0.5f);
        const int32_t r = static_cast<int32_t>(tr * wt + br * wb + 0.5f);
        const int32_t g = static_cast<int32_t>(tg * wt + bg * wb + 0.5f);
        const int32_t b = static_cast<int32_t>(tb * wt + bb * wb + 0.5f);
        out[i] = static_cast<uint32_t>(alpha << 24 | r << 16 | g << 8 | b);
    }
}

void TextPainter::stampGlyphs(const openfl::TextLayout& layout, int originX, int originY) {
    for (const openfl::PlacedGlyph& placed : layout.glyphs()) {
        const openfl::Glyph& glyph = *placed.glyph;
        const std::vector<uint32_t>& page = glyph.page->pixels();
        const int pageWidth = glyph.page->get_width();
        const int left = originX + placed.x, top = originY + placed.y;
        // Clips the glyph to the bitmap in glyph coordinates: at left = -3 copying starts at
        // column 3, and a 10-wide glyph at left = 95 in a width of 100 stops before column 5.
        const int x0 = std::max(0, -left), x1 = std::min(glyph.width, width_ - left);
        const int y0 = std::max(0, -top), y1 = std::min(glyph.height, height_ - top);
        for (int y = y0; y < y1; ++y) {
            const uint32_t* source = page.data() + static_cast<size_t>(glyph.atlasY + y) * pageWidth + glyph.atlasX;
            uint8_t* row = glyphMask_.data() + static_cast<size_t>(top + y) * width_ + left;
            // Keeps the stronger coverage where neighbouring glyphs overlap, so a later glyph's
            // empty pixels do not erase an earlier one.
            for (int x = x0; x < x1; ++x)
                row[x] = std::max(row[x], static_cast<uint8_t>(source[x] >> 24));
        }
    }
}

void TextPainter::growBorder(const TextBorder& border) {
    // Quality sets how many rings fill the border: size 4 at quality 0.5 gives 2 passes, reaching
    // 2 and 4 pixels. There is at least one pass, at the full size.
    const int passes = std::max(1, static_cast<int>(border.size * border.quality));
    const double step = border.size / passes;
    for (int pass = 1; pass <= passes; ++pass) {
        const double reach = step * pass;
        if (border.style == FlxTextBorderStyle::SHADOW) {
            spread(static_cast<int>(std::lround(border.shadowX * reach)),
                   static_cast<int>(std::lround(border.shadowY * reach)));
            continue;
        }
        // At least 1, because r is also the loops' step and a step of 0 would never end.
        const int r = std::max(1, static_cast<int>(std::lround(reach)));
        for (int dy = -r; dy <= r; dy += r)
            for (int dx = -r; dx <= r; dx += r) {
                if (dx == 0 && dy == 0) continue;
                // The fast outline keeps the diagonals only.
                if (border.style == FlxTextBorderStyle::OUTLINE_FAST && (dx == 0 || dy == 0)) continue;
                spread(dx, dy);
            }
    }
}

void TextPainter::spread(int dx, int dy) {
    // Limits the target so that x - dx stays inside the mask: with dx = 2 and a width of 10,
    // columns 2 to 9 read 0 to 7.
    const int x0 = std::max(0, dx), x1 = std::min(width_, width_ + dx);
    const int y0 = std::max(0, dy), y1 = std::min(height_, height_ + dy);
    for (int y = y0; y < y1; ++y) {
        // Reads the glyph mask, not the border mask, so successive copies do not build on one
        // another.
        const uint8_t* source = glyphMask_.data() + static_cast<size_t>(y - dy) * width_ - dx;
        uint8_t* row = borderMask_.data() + static_cast<size_t>(y) * width_;
        for (int x = x0; x < x1; ++x)
            row[x] = std::max(row[x], source[x]);
    }
}

} // namespace flixel
