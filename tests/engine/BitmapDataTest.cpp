/*
 * Checks the pixel store on the CPU side: each test builds or loads a small picture, changes it
 * through one or two calls and reads single pixels back as 0xAARRGGBB. The tests share no state.
 * Together they fix three rules: areas are clipped to the picture, coordinates outside it are
 * ignored, and failed loads come back as a null reference.
 */
#include "openfl/display/BitmapData.hpp"
#include "openfl/geom/Point.hpp"
#include "openfl/geom/Rectangle.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace openfl;

namespace {

TEST(BitmapData, FillRectIsClippedAndPixelExact) {
    BitmapData bitmap(10, 10, true, 0x00FFFFFF);
    // Columns -3 to 1 and rows 8 to 17 are asked for; clipping to 10 × 10 leaves columns 0 to 1
    // and rows 8 to 9.
    bitmap.fillRect(Rectangle(-3, 8, 5, 10), 0xFF0000FF);
    EXPECT_EQ(bitmap.getPixel32(0, 8), 0xFF0000FFu);
    EXPECT_EQ(bitmap.getPixel32(1, 9), 0xFF0000FFu);
    EXPECT_EQ(bitmap.getPixel32(2, 9), 0x00FFFFFFu);
    EXPECT_EQ(bitmap.getPixel32(0, 7), 0x00FFFFFFu);
    bitmap.fillRect(Rectangle(20, 20, 5, 5), 0xFF00FF00); // wholly outside: nothing
    bitmap.fillRect(Rectangle(0, 0, 10, 10), 0x00FFFFFF); // cleared to transparent
    EXPECT_EQ(bitmap.getPixel32(0, 8), 0x00FFFFFFu);
}

TEST(BitmapData, OpaquePicturesIgnoreTheAlphaWritten) {
    BitmapData opaque(2, 2, false, 0x00123456);
    // Without transparency the stored alpha is forced to FF, whatever the fill or a later write
    // passes in.
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF123456u);
    opaque.setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFFABCDEFu);
    BitmapData clear(2, 2, true, 0);
    clear.setPixel32(1, 1, 0x10ABCDEF);
    EXPECT_EQ(clear.getPixel32(1, 1), 0x10ABCDEFu);
    EXPECT_EQ(clear.getPixel(1, 1), 0xABCDEFu);
}

TEST(BitmapData, ReadsAndWritesOutsideArePlainNoOps) {
    BitmapData bitmap(3, 3, true, 0xFFFFFFFF);
    // Column 3 is the first one past the edge. The full scan below shows that neither write
    // wrapped into a neighbouring row.
    bitmap.setPixel32(3, 0, 0);
    bitmap.setPixel32(-1, 0, 0);
    EXPECT_EQ(bitmap.getPixel32(3, 0), 0u);
    EXPECT_EQ(bitmap.getPixel32(0, -1), 0u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(bitmap.getPixel32(x, y), 0xFFFFFFFFu);
}

TEST(BitmapData, CopyPixelsReplacesOrMerges) {
    BitmapData source(2, 2, true, 0x80FF0000);
    source.setPixel32(1, 1, 0x00000000);
    BitmapData replaced(4, 4, true, 0xFF0000FF);
    // With the target corner at (3, 3) only source pixel (0, 0) lands. Its half alpha is stored as
    // it is, because a copy without merging does not blend.
    replaced.copyPixels(source, Rectangle(0, 0, 2, 2), Point(3, 3));
    EXPECT_EQ(replaced.getPixel32(3, 3), 0x80FF0000u);
    EXPECT_EQ(replaced.getPixel32(2, 2), 0xFF0000FFu) << "only the part that fits is copied";

    BitmapData merged(4, 4, true, 0xFF0000FF);
    merged.copyPixels(source, Rectangle(0, 0, 2, 2), Point(1, 1), true);
    // Alpha 0x80 is 128/255, about 0.502, so red becomes 128 and the blue beneath keeps about 127.
    // The tolerance of 1 allows either rounding.
    const uint32_t half = merged.getPixel32(1, 1);
    EXPECT_EQ(half >> 24, 0xFFu);
    EXPECT_NEAR(static_cast<int>(half >> 16 & 255), 128, 1);
    EXPECT_NEAR(static_cast<int>(half & 255), 127, 1);
    EXPECT_EQ(merged.getPixel32(2, 2), 0xFF0000FFu) << "a transparent source pixel leaves the destination";
}

TEST(BitmapData, DecodesAPngFileAndRejectsBadOnes) {
    hx::Ref<BitmapData> bitmap = BitmapData::fromFile("tests/fixtures/engine/quad.png");
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->get_width(), 2);
    EXPECT_EQ(bitmap->get_height(), 2);
    EXPECT_EQ(bitmap->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(bitmap->getPixel32(1, 0), 0xFF00FF00u);
    EXPECT_EQ(bitmap->getPixel32(0, 1), 0xFF0000FFu);
    EXPECT_EQ(bitmap->getPixel32(1, 1), 0x80FFFFFFu);
    EXPECT_FALSE(BitmapData::fromFile("tests/fixtures/engine/broken.png"));
    EXPECT_FALSE(BitmapData::fromFile("tests/fixtures/engine/absent.png"));
}

TEST(BitmapData, DisposeLeavesAnEmptyPicture) {
    BitmapData bitmap(4, 4, true, 0xFFFFFFFF);
    bitmap.dispose();
    EXPECT_EQ(bitmap.get_width(), 0);
    EXPECT_FALSE(bitmap.get_readable());
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0u);
    // Drawing on a disposed picture has to be harmless, since it has no pixels left to fill.
    bitmap.fillRect(Rectangle(0, 0, 4, 4), 0xFF000000);
    EXPECT_EQ(bitmap.getTexture(), 0u);
}

TEST(BitmapData, SwapPixelsExchangesOnlyAFrameOfItsSize) {
    BitmapData bitmap(2, 1, false, 0xFF000000);
    std::vector<uint32_t> frame{0xFF112233, 0xFF445566};
    ASSERT_TRUE(bitmap.swapPixels(frame));
    EXPECT_EQ(bitmap.getPixel32(1, 0), 0xFF445566u);
    EXPECT_EQ(frame, (std::vector<uint32_t>{0xFF000000, 0xFF000000})) << "the frame gets the old pixels back";

    std::vector<uint32_t> wrong(3, 0xFFFFFFFF);
    EXPECT_FALSE(bitmap.swapPixels(wrong));
    EXPECT_EQ(bitmap.getPixel32(0, 0), 0xFF112233u);
    EXPECT_EQ(wrong.size(), 3u);
    bitmap.dispose();
    // The frame still holds two pixels, but the picture's size is now zero, so the sizes no longer
    // match.
    EXPECT_FALSE(bitmap.swapPixels(frame)) << "a disposed picture takes nothing";
}

} // namespace
