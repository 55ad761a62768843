/*
 * Turns a text into placed glyphs. layout() stores the style the other methods read, decodes the
 * text and hands each paragraph to breakParagraph(), which appends measured lines. Only when all
 * lines are known can it fix the text size and the box; then place() aligns each line and emits
 * its glyphs. Measuring and placing both step by advanceOf(), so a change to spacing belongs
 * there.
 */
#include "openfl/text/TextLayout.hpp"

#include "openfl/text/Font.hpp"

#include <algorithm>
#include <cmath>

namespace openfl {

namespace {

constexpr int TAB_SPACES = 4; // a tab stop every four spaces

bool isSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t';
}

bool isBreak(uint32_t cp) {
    return cp == '\n' || cp == '\r';
}

} // namespace

double TextLayout::advanceOf(uint32_t cp, double penX) const {
    if (cp == '\t') {
        // With a space 5 wide, stops lie every 20: a pen at 33 moves 7 to 40, and one at 20 moves
        // on to 40. A space of zero width gives no stops and must not be divided by.
        const double stop = style_.font->glyph(' ').advance * TAB_SPACES;
        return stop > 0 ? (std::floor(penX / stop) + 1) * stop - penX : 0;
    }
    return style_.font->glyph(cp).advance + style_.letterSpacing;
}

void TextLayout::layout(const hx::String& text, const LayoutStyle& style) {
    style_ = style;
    codePoints_.clear();
    if (text.isAscii()) {
        const std::string_view bytes = text.view();
        codePoints_.assign(bytes.begin(), bytes.end());
    } else {
        codePoints_ = text.codePoints();
    }

    lines_.clear();
    const int count = static_cast<int>(codePoints_.size());
    int begin = 0;
    // i == count acts as a final break, so the last paragraph is emitted too: "" gives one empty
    // line and "a\n" gives two lines.
    for (int i = 0; i <= count; ++i) {
        if (i < count && !isBreak(codePoints_[i])) continue;
        breakParagraph(begin, i);
        if (i + 1 < count && codePoints_[i] == '\r' && codePoints_[i + 1] == '\n') ++i;
        begin = i + 1;
    }

    double widest = 0;
    for (const Line& line : lines_)
        widest = std::max(widest, line.width);
    textWidth_ = static_cast<int>(std::ceil(widest));
    numLines_ = static_cast<int>(lines_.size());
    const int lineHeight = style.font->get_lineHeight();
    const double step = lineHeight + style.leading;
    // Leading lies between lines only: three lines of 20 with leading 4 give 20 + 24 * 2 = 68.
    textHeight_ = static_cast<int>(std::ceil(lineHeight + step * (numLines_ - 1)));

    glyphs_.clear();
    const double box = style.width > 0 ? style.width : textWidth_;
    for (int n = 0; n < numLines_; ++n)
        place(lines_[n], static_cast<int>(std::lround(n * step)) + style.font->get_ascent(), box);
}

void TextLayout::breakParagraph(int begin, int end) {
    const bool wrap = style_.wordWrap && style_.width > 0;
    int start = begin;
    while (true) {
        double pen = 0;
        int lineEnd = end;
        int lastSpace = -1;
        for (int i = start; i < end; ++i) {
            const uint32_t cp = codePoints_[i];
            const double advance = advanceOf(cp, pen);
            // Spaces may overhang the edge, and i > start makes each line consume at least one
            // code point, so the loop ends even in a very narrow box. With 10-wide glyphs in a box
            // of 50, "abc defg" overflows at "e" and breaks at index 3.
            if (wrap && !isSpace(cp) && i > start && pen + advance > style_.width) {
                // Break at the last space that has a word before it, else inside the word.
                lineEnd = lastSpace > start ? lastSpace : i;
                break;
            }
            if (isSpace(cp) && i > start && !isSpace(codePoints_[i - 1])) lastSpace = i;
            pen += advance;
        }
        int shown = lineEnd;
        while (shown > start && isSpace(codePoints_[shown - 1]))
            --shown;
        // The next line starts at a word; if only spaces remain, no blank line follows.
        int next = lineEnd;
        while (next < end && isSpace(codePoints_[next]))
            ++next;

        Line line{start, shown, 0, 0, next >= end};
        // Measured afresh, as pen may include trailing spaces that are not shown.
        for (int i = start; i < shown; ++i) {
            line.width += advanceOf(codePoints_[i], line.width);
            if (codePoints_[i] == ' ') ++line.spaces;
        }
        lines_.push_back(line);
        if (next >= end) return;
        start = next;
    }
}

void TextLayout::place(const Line& line, int baseline, double boxWidth) {
    // Negative when an unwrapped line is wider than the box; centred text then overhangs both
    // sides.
    const double room = boxWidth - line.width;
    double offset = 0;
    double stretch = 0;
    switch (style_.align) {
    case TextAlign::CENTER:
        offset = std::floor(room / 2);
        break;
    case TextAlign::RIGHT:
        offset = std::floor(room);
        break;
    case TextAlign::JUSTIFY:
        // A room of 12 over 3 spaces adds 4 to each; a paragraph's last line stays at the left.
        if (!line.lastOfParagraph && line.spaces > 0 && room > 0) stretch = room / line.spaces;
        break;
    case TextAlign::LEFT:
        break;
    }
    double pen = 0;
    for (int i = line.begin; i < line.end; ++i) {
        const uint32_t cp = codePoints_[i];
        const Glyph& glyph = style_.font->glyph(cp);
        if (glyph.page && cp != '\t')
            glyphs_.push_back({&glyph, static_cast<int>(std::lround(offset + pen)) + glyph.left, baseline - glyph.top});
        pen += advanceOf(cp, pen);
        if (cp == ' ') pen += stretch;
    }
}

} // namespace openfl
