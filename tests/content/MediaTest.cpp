// Pictures and videos whose sizes the code relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFiles.hpp"

#include <stb_image.h>

namespace {

const std::string IMG = "assets/shared/images/";

// A row with 0 for both sizes still requires a picture whose header can be read.
struct SizeCase {
    std::string path;
    int width, height; // 0: any
};

const std::vector<SizeCase> SIZES = {
    {IMG + "controllertype.png", 164, 60}, // two 82×60 frames: keyboard, pad
    {IMG + "freeplay/vignette.png", 1280, 720},
    {IMG + "freeplay/thumbnails/unknown.png", 0, 0},
};

TEST(FixedSizes, MatchWhatTheCodeCuts) {
    for (const auto& c : SIZES) {
        auto size = content::pngSize(c.path);
        ASSERT_TRUE(size.has_value()) << c.path;
        if (c.width) {
            EXPECT_EQ(size->width, c.width) << c.path;
        }
        if (c.height) {
            EXPECT_EQ(size->height, c.height) << c.path;
        }
    }
}

// Both comparisons are strict: a bar 7 pixels high passes, one of 6 fails.
TEST(Bars, LeaveAnInnerAreaInsideTheirBorder) {
    for (const char* bar : {"healthBar.png", "timeBar.png"}) {
        auto size = content::pngSize(IMG + bar);
        ASSERT_TRUE(size.has_value()) << bar;
        EXPECT_GT(size->width, 6) << bar;
        EXPECT_GT(size->height, 6) << bar;
    }
}

TEST(FreePlay, OverlaysShareTheThumbnailCanvas) {
    // The placeholder sets the canvas size, and the song thumbnails and the frame are compared
    // with it instead of with fixed numbers. Resizing them all together passes; resizing one alone
    // fails.
    auto unknown = content::pngSize(IMG + "freeplay/thumbnails/unknown.png");
    ASSERT_TRUE(unknown.has_value());
    for (const char* song : {"gorblefake", "dotted-line", "oneshot", "web-crasher"}) {
        auto thumb = content::pngSize(IMG + "freeplay/thumbnails/" + song + ".png");
        ASSERT_TRUE(thumb.has_value()) << song;
        EXPECT_EQ(thumb->width, unknown->width) << song;
        EXPECT_EQ(thumb->height, unknown->height) << song;
    }
    auto frame = content::pngSize(IMG + "freeplay/frame.png");
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->width, unknown->width);
    EXPECT_EQ(frame->height, unknown->height);
}

// An opaque vignette would hide the whole menu behind black.
TEST(FreePlay, TheVignetteIsClearInTheMiddleAndDarkAtTheCorners) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes the buffer RGBA whatever the file holds, which the offset
    // arithmetic below needs. The channels variable receives the file's own count instead.
    unsigned char* px = stbi_load(content::repoPath(IMG + "freeplay/vignette.png").c_str(), &w, &h, &channels, 4);
    ASSERT_TRUE(px);
    // Alpha is the fourth byte of a pixel. At 1280 wide, pixel (640, 360) is number 461440, so its
    // alpha lies at byte 1845763. The cast makes the whole calculation run in size_t.
    auto alpha = [&](int x, int y) { return int(px[(static_cast<size_t>(y) * w + x) * 4 + 3]); };
    EXPECT_EQ(alpha(w / 2, h / 2), 0);
    // The last valid column and row are w - 1 and h - 1; using w or h would read outside the
    // picture.
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_GT(alpha(x, y), 128);
    // The buffer belongs to stb_image. The checks above are EXPECT, not ASSERT, so a failure still
    // reaches this call.
    stbi_image_free(px);
}

TEST(ComboDigits, FitTheirSpacing) {
    // Shown at half width, 43 px apart.
    for (int d = 0; d <= 9; ++d) {
        auto size = content::pngSize(IMG + "num" + std::to_string(d) + ".png");
        ASSERT_TRUE(size.has_value()) << d;
        // Allows digits up to 100 pixels wide. Multiplying by 0.5 keeps the half pixel, so 101
        // gives 50.5 and fails, where integer division would give 50.
        EXPECT_LE(size->width * 0.5, 50.0) << d;
    }
}

TEST(Videos, AreH264At1280x720) {
    for (const char* name : {"intro", "gorblefake", "gorblefakeEnd", "web", "dottedline"}) {
        std::string path = std::string("assets/videos/") + name + ".mp4";
        // The size comes from the first track header with a non-zero width and height, so the
        // order of audio and video tracks does not matter.
        auto size = content::mp4VideoSize(path);
        ASSERT_TRUE(size.has_value()) << path;
        EXPECT_EQ(size->width, 1280) << path;
        EXPECT_EQ(size->height, 720) << path;
        auto data = content::readText(path);
        // avc1 is the MP4 sample entry code for H.264 video; the search covers the whole file.
        EXPECT_NE(data->find("avc1"), std::string::npos) << path << " is not H.264";
    }
}

} // namespace
