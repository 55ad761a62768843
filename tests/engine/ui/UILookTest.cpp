// The kit draws its own pictures: the panel, the field, a tinted button and the tick, read back
// from the window.
#include "../flixel/sprite/SpriteScene.hpp"
#include "UIDriver.hpp"

#include "flixel/addons/ui/UISkin.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;
using sprite_tests::near;

namespace {

TEST(UILook, WidgetsDrawTheirOwnPictures) {
    UIDriver d;
    UIDemoState& s = *d.state;
    d.frame();
    const FlxUITabMenu& menu = *s.UI_box;
    EXPECT_TRUE(near(d.harness.pixel(static_cast<int>(menu.x) + 150, static_cast<int>(menu.y) + 390), uiskin::PANEL));
    const FlxUIInputText& title = *s.UI_songTitle;
    EXPECT_TRUE(near(d.harness.pixel(static_cast<int>(title.x) + 65, static_cast<int>(title.y) + 8), uiskin::FIELD));
    EXPECT_TRUE(near(d.harness.pixel(static_cast<int>(title.x), static_cast<int>(title.y) + 8), uiskin::FIELD_TEXT))
        << "the field's frame";
    const FlxButton& clear = *s.clearButton; // the face tinted red
    EXPECT_TRUE(near(d.harness.pixel(static_cast<int>(clear.x) + 2, static_cast<int>(clear.y) + 2),
                     0xFF000000 | (uiskin::FACE & 0xFF0000)));
    // The tick shows only while checked.
    const FlxSprite& box = *s.check_voices->box;
    auto tickPixels = [&] {
        int dark = 0;
        for (int y = 2; y < 10; ++y)
            for (int x = 2; x < 10; ++x)
                dark += static_cast<bool>(near(
                    d.harness.pixel(static_cast<int>(box.x) + x, static_cast<int>(box.y) + y), uiskin::FIELD_TEXT, 40));
        return dark;
    };
    EXPECT_EQ(tickPixels(), 0);
    s.check_voices->set_checked(true);
    d.frame();
    EXPECT_GT(tickPixels(), 6);
}

} // namespace

namespace {

TEST(UILook, AResizedButtonKeepsItsLabelWidthAndMovesItByTheOffsets) {
    UIDriver d;
    // The Events tab's "-": a square of its own height, its label moved back by 30 px.
    auto minus = hx::make<FlxButton>(300, 600, "-");
    minus->label->set_size(12);
    minus->setGraphicSize(std::trunc(minus->get_height()), std::trunc(minus->get_height()));
    minus->updateHitbox();
    for (size_t i = 0; i < minus->labelOffsets.size(); ++i)
        minus->labelOffsets[i]->set(-30, 0);
    d.state->add(minus);
    d.frame();
    EXPECT_EQ(minus->get_width(), 20);
    EXPECT_EQ(minus->label->get_fieldWidth(), 80);
    EXPECT_EQ(minus->label->x, 270);
    EXPECT_EQ(minus->label->x + minus->label->get_width() / 2, minus->x + minus->get_width() / 2)
        << "the centred text stands over the square";
    minus->screenCenter();
    EXPECT_EQ(minus->x, (1280 - 20) / 2);
    EXPECT_EQ(minus->y, (720 - 20) / 2);
}

} // namespace
