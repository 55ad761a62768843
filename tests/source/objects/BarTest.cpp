// Bars: a value polled between bounds becomes a percentage that splits the frame's inner area
// between the two fills' clip rectangles.
#include "PngFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/math/FlxRect.hpp"
#include "hx/Reflect.hpp"
#include "objects/Bar.hpp"
#include "tests/engine/Headless.hpp"
#include "tests/engine/flixel/sprite/SpriteScene.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

#include <cmath>

using objects::Bar;

namespace {

// A plain copy of a clip rectangle that compares all four numbers at once and exactly. Exact
// comparison works because the expected values are rounded to whole pixels in the same way as the
// clips.
struct Clip {
    double x, y, width, height;
    bool operator==(const Clip&) const = default;
};
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as Clip.
std::ostream& operator<<(std::ostream& os, const Clip& c) {
    return os << "(" << c.x << ", " << c.y << ", " << c.width << ", " << c.height << ")";
}
Clip clipOf(const flixel::FlxSprite& s) {
    return {s.clipRect->x, s.clipRect->y, s.clipRect->width, s.clipRect->height};
}

class BarTest : public testing::Test {
protected:
    void SetUp() override {
        testing_engine::application();
        backend::ClientPrefs::data->cacheOnGPU = false;
        // The size matters: 601 by 19 less a border of 3 on each side gives the 595 by 13 inner
        // area that the numbers below rely on.
        objects_test::writePng(tree.root() / "assets/shared/images/healthBar.png", 601, 19);
    }
    void TearDown() override { backend::ClientPrefs::data->cacheOnGPU = true; }

    // The lambda holds a reference to the caller's variable, so a test can change the value
    // between updates. That variable must outlive the last update of the bar.
    hx::Ref<Bar> barOf(double& value, double min = 0, double max = 2) {
        return hx::make<Bar>(
            10, 20, "healthBar", [&value] { return value; }, min, max);
    }
    assets_test::AssetTree tree;
};

TEST_F(BarTest, TheInnerAreaIsTheFrameLessItsBorder) {
    auto bar = hx::make<Bar>(10, 20);
    EXPECT_EQ(bar->barWidth, 595);
    EXPECT_EQ(bar->barHeight, 13);
    EXPECT_EQ(bar->barOffset->x, 3);
    EXPECT_EQ(bar->barOffset->y, 3);
    // Member order is draw order, so the frame has to be added after both fills.
    ASSERT_EQ(bar->members().size(), 3u);
    EXPECT_EQ(bar->members()[0], bar->leftBar.get());
    EXPECT_EQ(bar->members()[1], bar->rightBar.get());
    EXPECT_EQ(bar->members()[2], bar->bg.get()); // the frame draws on top
    EXPECT_EQ(bar->leftBar->color.value, 0xFFFFFFFFu);
    EXPECT_EQ(bar->rightBar->color.value, 0xFF000000u);
    // The fills are as large as the whole frame image; what shows of them is decided by the clip
    // rectangle and not by their size.
    EXPECT_EQ(bar->leftBar->get_width(), 601);
    EXPECT_EQ(bar->bg->x, 10);
    EXPECT_EQ(bar->leftBar->x, 10);
}

TEST_F(BarTest, TheValueBecomesAPercentageWithinTheBounds) {
    double value = 0;
    auto bar = barOf(value);
    // Both ends and a value beyond each are covered: -1 is clamped to 0 % and 3 to 100 %.
    struct Case {
        double value, percent;
    } cases[] = {{1, 50}, {0.5, 25}, {-1, 0}, {0, 0}, {2, 100}, {3, 100}};
    for (const Case& c : cases) {
        value = c.value;
        bar->update(1.0 / 60);
        EXPECT_DOUBLE_EQ(bar->percent, c.percent) << c.value;
        // The sprites round their clips to whole pixels, each number on its own.
        const double left = 595 * c.percent / 100;
        // For 0.5 the split is at 148.75. The left clip is 149 wide, and the right one starts at
        // 151.75, rounded to 152, and is 446 wide.
        EXPECT_EQ(clipOf(*bar->leftBar), (Clip{3, 3, std::round(left), 13})) << c.value;
        EXPECT_EQ(clipOf(*bar->rightBar), (Clip{std::round(3 + left), 3, std::round(595 - left), 13})) << c.value;
        // The centre is not rounded, so it stays at 161.75 for that same value. It is a screen
        // position that includes the bar's x and the border.
        EXPECT_DOUBLE_EQ(bar->barCenter, 10 + 595 * c.percent / 100 + 3) << c.value;
    }
}

TEST_F(BarTest, RightToLeftGrowsTheRightFill) {
    auto bar = hx::make<Bar>(10, 20);
    bar->set_leftToRight(false);
    // The percentage now belongs to the right fill, so the left one receives the remaining 75 %.
    bar->set_percent(25);
    // 75 % of 595 is 446.25: the clips are rounded to whole pixels.
    EXPECT_EQ(clipOf(*bar->leftBar), (Clip{3, 3, 446, 13}));
    EXPECT_EQ(clipOf(*bar->rightBar), (Clip{449, 3, 149, 13}));
    EXPECT_DOUBLE_EQ(bar->barCenter, 10 + 446.25 + 3);

    bar->set_leftToRight(true);
    bar->set_percent(0);
    EXPECT_EQ(bar->leftBar->clipRect->width, 0);
    // At 0 % the centre lies on the inner left edge, not on the edge of the frame.
    EXPECT_EQ(bar->barCenter, bar->bg->x + 3);
}

TEST_F(BarTest, EqualBoundsShowNothingRatherThanNaN) {
    double value = 1;
    auto bar = barOf(value, 1, 1);
    // A range of zero width would divide zero by zero. The result must be 0 %, because a NaN would
    // spread into the clips and the centre.
    bar->update(1.0 / 60);
    EXPECT_EQ(bar->percent, 0);
    EXPECT_FALSE(std::isnan(bar->barCenter));
}

TEST_F(BarTest, ANullBoundDoesNotClamp) {
    double value = 3;
    auto bar = barOf(value, 0, 2);
    // The bounds are a dynamic object that scripts may edit field by field, so either end can turn
    // null while the bar is in use.
    bar->bounds->set("max", hx::Dynamic());
    bar->update(1.0 / 60);
    // Mapped against 0..0 once max is null: nothing to map, so 0 %.
    EXPECT_EQ(bar->percent, 0);
    bar->bounds->set("max", 4);
    bar->bounds->set("min", hx::Dynamic());
    value = -4;
    bar->update(1.0 / 60);
    // With min null there is no lower clamp, yet the mapping counts it as 0. A value of -4 in the
    // range 0 to 4 therefore gives -100 %.
    EXPECT_DOUBLE_EQ(bar->percent, -100);
}

TEST_F(BarTest, ColoursChangeOnlyTheSidesGiven) {
    auto bar = hx::make<Bar>();
    // Null means "keep this side", so each call changes one fill and leaves the colour of the
    // other.
    bar->setColors(hx::Dynamic(), 0xFFFF0000);
    EXPECT_EQ(bar->leftBar->color.value, 0xFFFFFFFFu);
    EXPECT_EQ(bar->rightBar->color.value, 0xFFFF0000u);
    bar->setColors(0xFF00FF00, hx::Dynamic());
    EXPECT_EQ(bar->leftBar->color.value, 0xFF00FF00u);
    EXPECT_EQ(bar->rightBar->color.value, 0xFFFF0000u);
}

TEST_F(BarTest, ClipsAreRecomputedOnlyWhenThePercentageChanges) {
    auto bar = hx::make<Bar>();
    bar->set_percent(50);
    bar->leftBar->clipRect->width = 7; // a mark the next recomputation would wipe
    bar->set_percent(50);
    EXPECT_EQ(bar->leftBar->clipRect->width, 7);
    bar->set_percent(60);
    // A changed percentage recomputes the clips: 60 % of 595 is 357, which replaces the mark of 7.
    EXPECT_EQ(bar->leftBar->clipRect->width, std::round(595 * 0.6));
}

TEST_F(BarTest, ADisabledBarKeepsItsLastPercentage) {
    double value = 1;
    auto bar = barOf(value);
    bar->update(1.0 / 60);
    bar->enabled = false;
    value = 2;
    bar->update(1.0 / 60);
    // The variable stands at 100 % by now, but a disabled bar does not poll it.
    EXPECT_EQ(bar->percent, 50);
    bar->set_percent(80);
    bar->update(1.0 / 60);
    // While the bar is disabled, a percentage set by hand survives the update; an enabled bar
    // would overwrite it with the polled value.
    EXPECT_EQ(bar->percent, 80);

    // Without a value function an enabled bar shows 0 %.
    bar->enabled = true;
    bar->valueFunction = nullptr;
    bar->update(1.0 / 60);
    EXPECT_EQ(bar->percent, 0);
}

TEST_F(BarTest, ScriptsSetTheValueFunctionAndPropertiesByName) {
    auto bar = hx::make<Bar>();
    hx::Dynamic self(bar);
    hx::Dynamic answer;
    // The script function is wrapped so that the bar can call it like a native one. Its variable
    // is captured by reference, which lets the test change the answer between updates.
    hx::Reflect::setProperty(self, "valueFunction", hx::Dynamic(hx::function([&](hx::Args) { return answer; })));
    bar->update(1.0 / 60);
    EXPECT_EQ(bar->percent, 0) << "a null answer counts as 0";
    answer = 0.25;
    bar->update(1.0 / 60);
    // No bounds were passed, so the default range of 0 to 1 applies and 0.25 becomes 25 %.
    EXPECT_DOUBLE_EQ(bar->percent, 25);

    bar->enabled = false;
    hx::Reflect::setProperty(self, "percent", 100);
    EXPECT_EQ(bar->leftBar->clipRect->width, 595);
    // Setting the width by name goes through its setter, which recomputes the clips at once; at
    // 100 % the left clip takes the whole new width.
    hx::Reflect::setProperty(self, "barWidth", 100);
    EXPECT_EQ(bar->leftBar->clipRect->width, 100);
}

TEST_F(BarTest, ABarWithoutItsImageIsEmptyButWorks) {
    double value = 1;
    auto bar = hx::make<Bar>(
        0, 0, "missing", [&value] { return value; }, 0, 2);
    EXPECT_FALSE(bar->bg->graphic);
    // Sizes stop at 0. Taking the two borders from an empty frame would otherwise give -6 and turn
    // the clips inside out.
    EXPECT_EQ(bar->barWidth, 0);
    EXPECT_EQ(bar->barHeight, 0);
    bar->update(1.0 / 60);
    EXPECT_EQ(bar->percent, 50);
    EXPECT_EQ(bar->leftBar->clipRect->width, 0);
    EXPECT_EQ(bar->rightBar->clipRect->width, 0);
    // There is nothing to compare here: the call only has to return with no graphic loaded.
    bar->draw();
}

} // namespace

namespace {

// The bar drawn: a frame image with a clear inner area over the two fills.
class BarDraw : public sprite_tests::SpriteScene {
protected:
    // The frame is 106 by 16, so the inner area is exactly 100 wide and one percent is one pixel.
    // The generator paints a grey border 3 pixels thick and leaves the middle transparent, so the
    // fills show through.
    void SetUp() override {
        SpriteScene::SetUp();
        backend::ClientPrefs::data->cacheOnGPU = false;
        objects_test::writePng(tree.root() / "assets/shared/images/frame.png", 106, 16,
                               [](int x, int y) { return x < 3 || y < 3 || x >= 103 || y >= 13 ? 0xFF808080u : 0u; });
    }
    void TearDown() override {
        backend::ClientPrefs::data->cacheOnGPU = true;
        SpriteScene::TearDown();
    }
    assets_test::AssetTree tree;
};

TEST_F(BarDraw, TheFillsSplitTheInnerArea) {
    double value = 0.5;
    auto bar = hx::make<Bar>(10, 20, "frame", [&value] { return value; });
    bar->setColors(0xFFFF0000, 0xFF0000FF);
    bar->update(1.0 / 60);
    drawFrame({bar.get()});
    EXPECT_TRUE(sprite_tests::near(pixel(10 + 3 + 10, 28), 0xFFFF0000));
    // The inner area starts at 10 + 3. Half of 100 pixels is 50, so column 49 is the last of the
    // left fill and column 50 the first of the right one.
    EXPECT_TRUE(sprite_tests::near(pixel(10 + 3 + 49, 28), 0xFFFF0000));
    EXPECT_TRUE(sprite_tests::near(pixel(10 + 3 + 50, 28), 0xFF0000FF));
    EXPECT_TRUE(sprite_tests::near(pixel(10 + 3 + 90, 28), 0xFF0000FF));
    EXPECT_TRUE(sprite_tests::near(pixel(11, 28), 0xFF808080)) << "the frame on top";
    EXPECT_TRUE(sprite_tests::near(pixel(60, 21), 0xFF808080));

    bar->set_leftToRight(false);
    drawFrame({bar.get()});
    value = 0.25;
    bar->update(1.0 / 60);
    drawFrame({bar.get()});
    // Reversed at 25 %, the left fill keeps 75 pixels, so the colours meet between columns 74 and
    // 75.
    EXPECT_TRUE(sprite_tests::near(pixel(10 + 3 + 74, 28), 0xFFFF0000));
    EXPECT_TRUE(sprite_tests::near(pixel(10 + 3 + 75, 28), 0xFF0000FF));
}

} // namespace
