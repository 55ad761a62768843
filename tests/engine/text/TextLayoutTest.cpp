// Laying text out in a real font: sizes, line breaks, wrapping, alignment, tabs.
#include "openfl/text/TextLayout.hpp"
#include "openfl/text/Font.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace openfl;

namespace {

// Within one test every call to run refills the same layout member, so the checks after it see the
// last text laid out and nothing earlier. GoogleTest builds a new fixture for each test, so no
// layout carries over between them.
class Layout : public ::testing::Test {
protected:
    void SetUp() override {
        font = Font::get("assets/fonts/flashing.ttf", 16);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use font
        // without checking it again.
        ASSERT_TRUE(font);
    }
    // Lays out `text` and returns the layout.
    const TextLayout& run(const char* text, TextAlign align = TextAlign::LEFT, double width = 0, bool wrap = false) {
        LayoutStyle style;
        style.font = font.get();
        style.align = align;
        style.width = width;
        style.wordWrap = wrap;
        layout.layout(text, style);
        // This is a reference to the member that the next run overwrites. Callers that compare two
        // texts copy the number they need (a width, an x) before laying out the second one.
        return layout;
    }
    // Takes the largest x plus glyph width over the placed glyphs. The search starts at 0, so a
    // layout without glyphs yields 0.
    int rightEdge() const {
        int edge = 0;
        for (const PlacedGlyph& g : layout.glyphs())
            edge = std::max(edge, g.x + g.glyph->width);
        return edge;
    }

    hx::Ref<Font> font;
    TextLayout layout;
};

TEST_F(Layout, WidthGrowsWithTextAndHeightWithLines) {
    const int one = run("Score: 1").get_textWidth();
    const int longer = run("Score: 12345").get_textWidth();
    EXPECT_GT(one, 0);
    EXPECT_GT(longer, one);
    // The layout still holds "Score: 12345" here, since that was the second run.
    EXPECT_EQ(layout.get_numLines(), 1);
    EXPECT_EQ(layout.get_textHeight(), font->get_lineHeight());

    run("Score: 1\nMisses: 0\n");
    EXPECT_EQ(layout.get_numLines(), 3); // the trailing break opens an empty line
    EXPECT_EQ(layout.get_textHeight(), 3 * font->get_lineHeight());
    // A carriage return with its line feed counts as one break. Counted separately they would give
    // three lines.
    EXPECT_EQ(run("a\r\nb").get_numLines(), 2);
    // Empty text still has one line, of width 0, so a caller never has to deal with a layout of no
    // lines.
    EXPECT_EQ(run("").get_numLines(), 1);
    EXPECT_EQ(layout.get_textWidth(), 0);
}

TEST_F(Layout, WordsWrapInsideTheWidth) {
    const char* text = "the quick brown fox jumps over the lazy dog";
    // Copied into an int because the wrapped run below refills the same layout.
    const int unwrapped = run(text).get_textWidth();
    run(text, TextAlign::LEFT, 120, true);
    EXPECT_GT(layout.get_numLines(), 2);
    EXPECT_LE(layout.get_textWidth(), 120);
    EXPECT_LT(layout.get_textWidth(), unwrapped);
    // Without wrapping the width only aligns.
    EXPECT_EQ(run(text, TextAlign::LEFT, 120, false).get_numLines(), 1);
    // A word longer than the width breaks inside itself rather than overflowing.
    run("abcdefghijklmnopqrstuvwxyz", TextAlign::LEFT, 60, true);
    // The 26 letters hold no space, so the break has to fall between letters for the width to stay
    // within 60.
    EXPECT_GT(layout.get_numLines(), 1);
    EXPECT_LE(layout.get_textWidth(), 60);
}

TEST_F(Layout, LinesAlignInsideTheBox) {
    const int lineWidth = run("Hello").get_textWidth();
    // The left-aligned x serves as the baseline. Subtracting it below cancels any offset the first
    // glyph has from the start of its line, leaving just the shift due to alignment.
    const int left = run("Hello", TextAlign::LEFT, 200).glyphs().front().x;
    struct Case {
        TextAlign align;
        int shift;
    } cases[] = {{TextAlign::CENTER, (200 - lineWidth) / 2}, {TextAlign::RIGHT, 200 - lineWidth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(textAlignToString(c.align));
        EXPECT_NEAR(run("Hello", c.align, 200).glyphs().front().x - left, c.shift, 1);
    }
    // With no box, lines align inside the widest one.
    run("a\nwide line", TextAlign::RIGHT);
    // The first glyph is the lone "a" of the short line. Its right side has to meet the right edge
    // of the whole layout, which the longer second line sets.
    EXPECT_NEAR(layout.glyphs().front().x + layout.glyphs().front().glyph->width, rightEdge(), 2);
}

TEST_F(Layout, JustifiedLinesFillTheBoxButTheLastOne) {
    run("one two three four five six seven eight nine ten", TextAlign::JUSTIFY, 150, true);
    ASSERT_GT(layout.get_numLines(), 1);
    const int firstLineY = layout.glyphs().front().y;
    int firstLineEdge = 0, lastLineEdge = 0;
    for (const PlacedGlyph& g : layout.glyphs()) {
        const int edge = g.x + g.glyph->width;
        // Glyphs of one line may differ in y, so a glyph counts as first-line when it lies within
        // half a line height of the first glyph. With a line height of 20 that means less than 10
        // pixels away.
        if (std::abs(g.y - firstLineY) < font->get_lineHeight() / 2) firstLineEdge = std::max(firstLineEdge, edge);
        // Overwritten on each pass, so it ends as the edge of the final glyph. This relies on
        // glyphs() listing the last line's last glyph at the end.
        lastLineEdge = edge;
    }
    EXPECT_GE(firstLineEdge, 147);
    // The last line must keep its natural width. The check needs a text whose last line is clearly
    // shorter than the box, so changing the words or the 150 can upset it.
    EXPECT_LT(lastLineEdge, 140);
}

TEST_F(Layout, TabsAndSpacesAreBlankSpace) {
    const int plain = run("ab").get_textWidth();
    run("a\tb");
    // The tab places no glyph but still moves what follows, hence two glyphs and a greater width
    // than "ab".
    EXPECT_EQ(layout.glyphs().size(), 2u);
    EXPECT_GT(layout.get_textWidth(), plain);
    run("\t\t\t");
    EXPECT_TRUE(layout.glyphs().empty());
    const int plainX = run("x").glyphs().front().x;
    const int oneTab = run("\tx").glyphs().front().x;
    const int twoTabs = run("\t\tx").glyphs().front().x;
    EXPECT_GT(oneTab, plainX);
    EXPECT_GT(twoTabs, oneTab);
}

TEST_F(Layout, LeadingAndLetterSpacingWiden) {
    LayoutStyle style;
    style.font = font.get();
    layout.layout("ab\ncd", style);
    const int height = layout.get_textHeight(), width = layout.get_textWidth();
    style.leading = 5;
    style.letterSpacing = 3;
    layout.layout("ab\ncd", style);
    // Two lines have one gap between them, so a leading of 5 adds 5 and not 10.
    EXPECT_EQ(layout.get_textHeight(), height + 5);
    // Each line has two letters and the spacing follows both of them, the last one included: 2 × 3
    // = 6.
    EXPECT_EQ(layout.get_textWidth(), width + 6);
}

TEST(GlyphAtlas, AGlyphIsRasterisedOncePerFaceAndSize) {
    hx::Ref<Font> font = Font::get("assets/fonts/vcr.ttf", 37);
    TextLayout layout;
    LayoutStyle style;
    style.font = font.get();
    // The counter is static and shared by all fonts, so the test measures growth from this
    // baseline. It also needs "Q" at size 37 not to have been drawn earlier in the same process.
    const int before = Font::get_rasterisedGlyphs();
    layout.layout("QQQ", style);
    EXPECT_EQ(Font::get_rasterisedGlyphs(), before + 1);
    const PlacedGlyph first = layout.glyphs()[0];
    EXPECT_EQ(first.glyph->page, layout.glyphs()[2].glyph->page);
    EXPECT_EQ(first.glyph->atlasX, layout.glyphs()[2].glyph->atlasX);

    TextLayout other;
    other.layout("Q", style);
    EXPECT_EQ(Font::get_rasterisedGlyphs(), before + 1);
    // Compares pointers: both layouts must refer to the very same cached glyph, not to two equal
    // ones.
    EXPECT_EQ(other.glyphs()[0].glyph, first.glyph);
    // Another size is another face: its glyphs are its own.
    EXPECT_EQ(Font::get("assets/fonts/vcr.ttf", 37), font);
    style.font = Font::get("assets/fonts/vcr.ttf", 38).get();
    other.layout("Q", style);
    EXPECT_EQ(Font::get_rasterisedGlyphs(), before + 2);
}

TEST(Font, NamesResolveToFiles) {
    struct Case {
        const char* name;
        const char* path;
    } cases[] = {
        {"assets/fonts/Shag-Lounge.otf", "assets/fonts/Shag-Lounge.otf"},
        {"flashing.ttf", "assets/fonts/flashing.ttf"},
        {"VCR OSD Mono", "assets/fonts/vcr.ttf"},
        {nullptr, Font::DEFAULT_FONT},
        {"fonts/none-such.ttf", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "null");
        // An unknown name resolves to an empty path, while a null name resolves to the default
        // font. Falling back for an unknown name is left to Font::get, which the next test covers.
        EXPECT_EQ(Font::resolve(c.name ? hx::String(c.name) : hx::String()), c.path);
    }
}

TEST(Font, AMissingFileFallsBackToTheDefaultWithATrace) {
    ::testing::internal::CaptureStderr();
    // The trace comes once per name, so an earlier Font::get of this name in the same process
    // would leave the captured text empty. NamesResolveToFiles passes the same name to
    // Font::resolve, which therefore must not use up the report.
    hx::Ref<Font> font = Font::get("fonts/none-such.ttf", 20);
    const std::string trace = ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->get_path(), Font::DEFAULT_FONT);
    EXPECT_NE(trace.find("none-such.ttf"), std::string::npos);
    EXPECT_GT(font->glyph('A').advance, 0);
    // Reported once per name.
    ::testing::internal::CaptureStderr();
    // A different size with the same name: the silence shows that reports are counted by name and
    // not by name and size.
    Font::get("fonts/none-such.ttf", 24);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

} // namespace
