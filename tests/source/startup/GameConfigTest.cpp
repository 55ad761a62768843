/*
 * Checks how a GameConfig adapts its 1280x720 size to a stage, and when it leaves that size alone.
 * Each pass starts from a fresh object, because fitToStage writes zoom, width and height back into
 * the config it is called on.
 */
#include "Main.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Fit {
    int stageWidth, stageHeight;
    double zoom;
    int width, height;
};

TEST(GameConfig, FitsTheGameToTheStageAtTheSmallerRatio) {
    const Fit table[] = {
        {1280, 720, 1.0, 1280, 720},
        {1920, 1080, 1.5, 1280, 720},
        {1280, 1024, 1.0, 1280, 1024},   // grows to the stage's height instead of letterboxing
        {1000, 720, 0.78125, 1280, 922}, // 921.6 rounds up
    };
    // The last row takes min(1000 / 1280, 720 / 720) = 0.78125 as zoom; the stage divided by it
    // gives 1280 x 921.6.
    for (const Fit& fit : table) {
        GameConfig config;
        config.fitToStage(fit.stageWidth, fit.stageHeight);
        EXPECT_DOUBLE_EQ(config.zoom, fit.zoom) << fit.stageWidth << "x" << fit.stageHeight;
        EXPECT_EQ(config.width, fit.width) << fit.stageWidth << "x" << fit.stageHeight;
        EXPECT_EQ(config.height, fit.height) << fit.stageWidth << "x" << fit.stageHeight;
    }
}

TEST(GameConfig, AnyZoomButMinusOneKeepsTheConfiguredSize) {
    // NaN compares unequal to -1, so it counts as a zoom already chosen.
    for (double zoom : {1.0, 2.0, -0.5, std::numeric_limits<double>::quiet_NaN()}) {
        GameConfig config;
        config.zoom = zoom;
        config.fitToStage(1920, 1080);
        EXPECT_EQ(config.width, 1280) << zoom;
        EXPECT_EQ(config.height, 720) << zoom;
    }
}

} // namespace
