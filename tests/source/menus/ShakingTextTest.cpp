// The trembling texts of the boot warning.
#include "MenuScene.hpp"

#include "ShakingText.hpp"
#include "flixel/math/FlxPoint.hpp"

namespace {

class ShakingTextTest : public menus_test::MenuScene {
protected:
    void SetUp() override {
        MenuScene::SetUp();
        start(hx::make<flixel::FlxState>());
    }
};

TEST_F(ShakingTextTest, ShakeDrawsDisplacedAndTurnedAndZeroPutsItBack) {
    auto text = hx::make<ShakeText>(100, 100, "A", 40);
    // Added to the state so that the frames below draw it; the pixel checks depend on that.
    flixel::FlxG::game->get_state()->add(text);
    text->shake(5, 5);
    EXPECT_EQ(text->__shakeOffset->x, 5);
    EXPECT_EQ(text->angle, 5);
    frames(1);
    // Taken while displaced. The same spot must look different once the shake is zero, which shows
    // that the offset reaches the drawing although x stays at 100.
    const uint32_t moved = harness->pixel(120, 120);
    text->shake(0, 0);
    EXPECT_EQ(text->angle, 0);
    EXPECT_EQ(text->__shakeOffset->y, 0);
    EXPECT_EQ(text->x, 100) << "the shake only moves the draw";
    frames(1);
    EXPECT_NE(harness->pixel(120, 120), moved);
}

TEST_F(ShakingTextTest, OneLetterPerCharacterSpacesIncludedShakenEveryInterval) {
    auto line = hx::make<ShakingText>(10, 20, "A B", 40);
    ASSERT_EQ(line->members().size(), 3u);
    // The cast is unchecked and relies on the line holding nothing but ShakeText members.
    auto letter = [&](int i) { return static_cast<ShakeText*>(line->members()[i]); };
    EXPECT_EQ(letter(0)->x, 10);
    EXPECT_GT(letter(1)->x, letter(0)->x);
    EXPECT_GT(letter(2)->x, letter(1)->x) << "a space is as wide as the font's space";
    EXPECT_GE(line->__t, 0.75);
    EXPECT_LE(line->__t, 1.25);
    // The timer starts at a full interval, which is why even a tiny first update is enough to
    // shake.
    EXPECT_EQ(line->intervalTimer, line->__t);

    line->update(0.001);
    EXPECT_NE(letter(0)->__shakeOffset->x + letter(0)->angle, 0) << "the first update shakes at once";
    line->update(line->__t * 2.5);
    // With an interval of 1, the first update takes the timer from 1 to 1.001 and leaves 0.001.
    // Adding 2.5 gives 2.501, and two whole intervals come off, leaving 0.501.
    EXPECT_NEAR(line->intervalTimer, line->__t * 0.5 + 0.001, 1e-9) << "missed intervals caught up";
    EXPECT_TRUE(hx::make<ShakingText>(0, 0, "", 40)->members().empty());
}

} // namespace
