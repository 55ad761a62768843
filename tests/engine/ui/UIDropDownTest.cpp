// The drop-down list: open and choose, refill, labels it lacks, a long list scrolled by the
// wheel and its arrows, upward opening, and the press an open list takes from what lies under it.
#include "UIDriver.hpp"

#include "flixel/addons/ui/FlxUI.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;

namespace {

constexpr int ROW = 20;

// The middle of entry row `i` of an open list that opens downward without scroll arrows.
double rowY(const FlxUIDropDownMenu& m, int i) {
    return m.y + ROW + i * ROW + ROW / 2;
}

TEST(UIDropDown, OpensChoosesAndRefills) {
    UIDriver d;
    FlxUIDropDownMenu& player = *d.state->playerDropDown;
    EXPECT_EQ(player.get_width(), 120);
    EXPECT_EQ(player.header->get_height(), 20);
    EXPECT_FALSE(player.dropPanel->visible);
    d.clickOn(player, 10, 10);
    EXPECT_TRUE(player.dropPanel->visible);
    EXPECT_TRUE(FlxUI::isPointerOverUI());
    d.clickOn(player, 10, 10);
    EXPECT_FALSE(player.dropPanel->visible) << "the header closes it again";
    d.clickOn(player, 10, 10);
    d.click(player.x + 10, rowY(player, 3));
    EXPECT_FALSE(player.dropPanel->visible);
    EXPECT_EQ(player.get_selectedLabel(), "pico");
    EXPECT_EQ(d.drain(), (std::vector<std::string>{"callback:player", "click_dropdown"}));

    player.setData(FlxUIDropDownMenu::makeStrIdLabelArray(UIDemoState::stageNames(), false));
    EXPECT_EQ(player.get_selectedLabel(), "stage0") << "a refill shows its first entry";
    EXPECT_EQ(player.get_selectedId(), "stage0") << "without index ids the text is the id";
    player.set_selectedLabel("not there");
    EXPECT_EQ(player.get_selectedLabel(), "stage0");
    player.setData(hx::make<hx::Array>());
    EXPECT_EQ(player.get_selectedLabel(), "");
    d.clickOn(player, 10, 10);
    EXPECT_FALSE(player.dropPanel->visible) << "an empty list opens nothing";
    EXPECT_TRUE(d.drain().empty());
}

TEST(UIDropDown, AnOpenListTakesThePressFromTheWidgetBeneath) {
    UIDriver d;
    UIDemoState& s = *d.state;
    FlxUIDropDownMenu& player = *s.playerDropDown;
    // A check box under the list's second row, added before the list as the pages do.
    auto under = hx::make<FlxUICheckBox>(0, 0, nullptr, nullptr, "beneath");
    under->set_x(player.x);
    under->set_y(rowY(player, 1) - 4);
    s.UI_box->insert(0, under);
    d.clickOn(player, 10, 10);
    d.click(player.x + 3, rowY(player, 1));
    EXPECT_FALSE(under->get_checked());
    EXPECT_EQ(player.get_selectedLabel(), "dad");
    // Outside the list: the press closes it and reaches nothing else.
    d.clickOn(player, 10, 10);
    d.clickOn(*s.check_voices);
    EXPECT_FALSE(player.dropPanel->visible);
    EXPECT_FALSE(s.check_voices->get_checked());
    d.clickOn(*s.check_voices);
    EXPECT_TRUE(s.check_voices->get_checked()) << "the next press is the check box's again";
}

TEST(UIDropDown, ALongListScrollsAndHidingClosesIt) {
    UIDriver d;
    UIDemoState& s = *d.state;
    FlxUIDropDownMenu& stage = *s.stageDropDown; // 60 entries from y 205: more than the room below
    d.clickOn(stage, 10, 10);
    ASSERT_TRUE(stage.dropPanel->visible);
    EXPECT_LE(stage.dropPanel->y + stage.dropPanel->get_height(), 720) << "the list stays on the screen";
    const double firstRow = stage.dropPanel->y + ROW + ROW / 2; // under the up arrow
    d.move(stage.x + 10, firstRow);
    d.wheel(-3);
    d.frame();
    d.click(stage.x + 10, firstRow);
    EXPECT_EQ(stage.get_selectedLabel(), "stage3");
    // The down arrow at the list's foot scrolls one row.
    d.clickOn(stage, 10, 10);
    const double foot = stage.dropPanel->y + stage.dropPanel->get_height() - ROW / 2;
    d.click(stage.x + 10, foot);
    EXPECT_TRUE(stage.dropPanel->visible) << "an arrow scrolls, it does not choose";
    d.click(stage.x + 10, stage.dropPanel->y + ROW + ROW / 2);
    EXPECT_EQ(stage.get_selectedLabel(), "stage4");

    d.clickOn(stage, 10, 10);
    s.UI_box->set_selected_tab_id("Charting");
    EXPECT_FALSE(stage.dropPanel->visible) << "hiding the page closes the list";
    s.UI_box->set_selected_tab_id("Song");
    EXPECT_FALSE(stage.dropPanel->visible);
}

TEST(UIDropDown, OpensUpwardWithoutRoomBelow) {
    UIDriver d;
    auto low = hx::make<FlxUIDropDownMenu>(
        500, 650, FlxUIDropDownMenu::makeStrIdLabelArray(UIDemoState::stageNames(), true), nullptr);
    d.state->add(low);
    d.clickOn(*low, 10, 10);
    ASSERT_TRUE(low->dropPanel->visible);
    EXPECT_LT(low->dropPanel->y, low->y);
    EXPECT_GE(low->dropPanel->y, 0);
    d.click(low->x + 10, low->y - ROW - ROW / 2);
    EXPECT_FALSE(low->dropPanel->visible);
    EXPECT_FALSE(low->get_selectedLabel() == "stage0") << "a row above the header was chosen";
}

} // namespace
