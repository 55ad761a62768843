// Pictures and videos whose sizes the code relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentFiles.hpp"

namespace {

const std::string IMG = "assets/shared/images/";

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

TEST(Bars, LeaveAnInnerAreaInsideTheirBorder) {
    for (const char* bar : {"healthBar.png", "timeBar.png"}) {
        auto size = content::pngSize(IMG + bar);
        ASSERT_TRUE(size.has_value()) << bar;
        EXPECT_GT(size->width, 6) << bar;
        EXPECT_GT(size->height, 6) << bar;
    }
}

TEST(FreePlay, OverlaysShareTheThumbnailCanvas) {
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

TEST(ComboDigits, FitTheirSpacing) {
    // Shown at half width, 43 px apart.
    for (int d = 0; d <= 9; ++d) {
        auto size = content::pngSize(IMG + "num" + std::to_string(d) + ".png");
        ASSERT_TRUE(size.has_value()) << d;
        EXPECT_LE(size->width * 0.5, 50.0) << d;
    }
}

TEST(Videos, AreH264At1280x720) {
    for (const char* name : {"intro", "gorblefake", "gorblefakeEnd", "web", "dottedline"}) {
        std::string path = std::string("assets/videos/") + name + ".mp4";
        auto size = content::mp4VideoSize(path);
        ASSERT_TRUE(size.has_value()) << path;
        EXPECT_EQ(size->width, 1280) << path;
        EXPECT_EQ(size->height, 720) << path;
        auto data = content::readText(path);
        EXPECT_NE(data->find("avc1"), std::string::npos) << path << " is not H.264";
    }
}

} // namespace
