#pragma once
// Paints a laid-out text into straight-alpha ARGB pixels: the glyphs' coverage from the
// shared atlas, a border grown from that coverage, then the text over its border in one
// pass. Its masks are kept between paints, so repainting a text of the same size
// allocates nothing.
#include "flixel/text/FlxTextBorderStyle.hpp"

#include <cstdint>
#include <vector>

namespace openfl {
class TextLayout;
}

namespace flixel {

struct TextBorder {
    FlxTextBorderStyle style = FlxTextBorderStyle::NONE;
    uint32_t color = 0; // ARGB; its alpha is the border's opacity
    double size = 1;
    double quality = 1; // passes per pixel of size
    double shadowX = 1; // the shadow's direction, in border sizes
    double shadowY = 1;
};

class TextPainter {
public:
    // Overwrites all width × height pixels of `out`; glyphs sit at (originX, originY) plus
    // their layout position.
    void paint(const openfl::TextLayout& layout, int originX, int originY, uint32_t textColor, const TextBorder& border,
               uint32_t* out, int width, int height);

private:
    void stampGlyphs(const openfl::TextLayout& layout, int originX, int originY);
    void growBorder(const TextBorder& border);
    // The border mask takes the glyph mask moved by (dx, dy) where that is stronger.
    void spread(int dx, int dy);

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> glyphMask_;
    std::vector<uint8_t> borderMask_;
};

} // namespace flixel
