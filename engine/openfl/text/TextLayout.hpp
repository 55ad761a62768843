#pragma once
// Lays a text out in one font: lines break at "\n" (and "\r"), words wrap inside a width,
// lines align inside a box, tabs advance to the next stop. Positions are whole pixels from
// the text's top-left corner. The buffers are kept between calls, so laying a text out
// again allocates nothing once they have grown.
#include "hx/String.hpp"
#include "openfl/text/Glyph.hpp"
#include "openfl/text/TextFormatAlign.hpp"

#include <cstdint>
#include <vector>

namespace openfl {

class Font;

struct LayoutStyle {
    Font* font = nullptr;
    TextAlign align = TextAlign::LEFT;
    double leading = 0;
    double letterSpacing = 0;
    double width = 0; // the box lines align in and wrap at; 0: as wide as the widest line
    bool wordWrap = false;
};

struct PlacedGlyph {
    const Glyph* glyph;
    int x; // the bitmap's top-left corner
    int y;
};

class TextLayout {
public:
    void layout(const hx::String& text, const LayoutStyle& style);

    // Glyphs that have pixels, in text order.
    const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
    // The widest line's advance and the height of all lines; an empty text has one empty line.
    int get_textWidth() const { return textWidth_; }
    int get_textHeight() const { return textHeight_; }
    int get_numLines() const { return numLines_; }

private:
    struct Line {
        int begin, end; // code points shown, trailing spaces left out
        double width;
        int spaces; // break opportunities inside, for justification
        bool lastOfParagraph;
    };

    double advanceOf(uint32_t cp, double penX) const;
    // Splits code points [begin, end) of one paragraph into lines.
    void breakParagraph(int begin, int end);
    void place(const Line& line, int baseline, double boxWidth);

    LayoutStyle style_;
    std::vector<uint32_t> codePoints_;
    std::vector<Line> lines_;
    std::vector<PlacedGlyph> glyphs_;
    int textWidth_ = 0;
    int textHeight_ = 0;
    int numLines_ = 0;
};

} // namespace openfl
