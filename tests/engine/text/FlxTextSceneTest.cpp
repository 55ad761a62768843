// Texts drawn through the cameras the way the game draws them, read back from the target.
#include "../flixel/sprite/SpriteScene.hpp"

#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"

using namespace flixel;
using namespace sprite_tests;

namespace {

constexpr uint32_t RED = 0xFFFF0000, LIME = 0xFF00FF00, BLACK = 0xFF000000;

class TextScene : public SpriteScene {
protected:
    // The lit columns of row `y` of the whole target: first and last.
    std::pair<int, int> litSpan(int y) {
        hx::Ref<openfl::BitmapData> row = renderer->readPixels(0, y, W, 1);
        int first = -1, last = -1;
        for (int x = 0; x < W; ++x)
            if ((row->getPixel32(x, 0) & 0xFFFFFF) != 0) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

TEST_F(TextScene, OutlinedTextShowsItsColoursWhereItIs) {
    auto text = hx::make<FlxText>(40, 30, 0, "I", 32);
    text->setFormat(nullptr, 32, LIME, "left", FlxTextBorderStyle::OUTLINE, RED);
    text->set_borderSize(2);
    drawFrame({text.get()});
    const int row = 30 + text->frameHeight / 2;
    const auto [first, last] = litSpan(row);
    ASSERT_GT(first, 40);
    ASSERT_LT(last, 40 + text->frameWidth);
    // The outermost lit pixels are the outline's soft edge; one pixel in, it is solid.
    EXPECT_TRUE(near(pixel(first + 1, row), RED, 40));
    EXPECT_TRUE(near(pixel(last - 1, row), RED, 40));
    EXPECT_TRUE(near(pixel((first + last) / 2, row), LIME));
    EXPECT_TRUE(near(pixel(10, 10), BLACK));
    EXPECT_TRUE(near(pixel(40 + text->frameWidth + 5, row), BLACK));
}

TEST_F(TextScene, ScaleGrowsAboutTheCentreAndAlphaFades) {
    auto text = hx::make<FlxText>(40, 30, 0, "HH", 24);
    text->set_color(LIME);
    drawFrame({text.get()});
    const int row = 30 + text->frameHeight / 2;
    const auto [first, last] = litSpan(row);
    ASSERT_GE(first, 0);

    text->scale->set(2, 2);
    drawFrame({text.get()});
    const auto [scaledFirst, scaledLast] = litSpan(row);
    EXPECT_NEAR(scaledLast - scaledFirst, 2 * (last - first), 3);
    EXPECT_NEAR(scaledFirst + scaledLast, first + last, 3);

    text->scale->set(1, 1);
    text->set_alpha(0.5);
    drawFrame({text.get()});
    // A fully covered pixel of the glyph's stem, at half strength; still lime, not tinted.
    const uint32_t faded = pixel(first + 1, row);
    EXPECT_NEAR(static_cast<int>(faded >> 8 & 255), 128, 40);
    EXPECT_EQ(faded >> 16 & 255, 0u);
}

TEST_F(TextScene, TheDrawShowsTheLastOfSeveralChanges) {
    auto text = hx::make<FlxText>(40, 30, 0, "I", 32);
    text->set_color(LIME);
    drawFrame({text.get()});
    for (const char* content : {"a long line of words", "", "IIII"})
        text->set_text(content);
    drawFrame({text.get()});
    const int row = 30 + text->frameHeight / 2;
    const auto shown = litSpan(row);

    auto fresh = hx::make<FlxText>(40, 30, 0, "IIII", 32);
    fresh->set_color(LIME);
    drawFrame({fresh.get()});
    EXPECT_EQ(shown, litSpan(row));
    EXPECT_GT(shown.second - shown.first, 3 * 8);
}

} // namespace
