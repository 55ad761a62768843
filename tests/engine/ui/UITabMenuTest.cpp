// Tab menus: headers along the top, pages placed below them, selection by header, name and
// index, and only the selected page shown and updated. Check boxes: toggle, callback, event,
// the label they are told apart by.
#include "UIDriver.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;

namespace {

// Widgets on the three pages stand in for the pages themselves: their positions show where a page
// is placed, and their visible flags show which page is selected.
TEST(UITabMenu, HeadersPagesAndSelection) {
    UIDriver d;
    UIDemoState& s = *d.state;
    FlxUITabMenu& menu = *s.UI_box;
    EXPECT_EQ(menu.get_width(), 300);
    EXPECT_EQ(menu.get_height(), 400);
    EXPECT_EQ(s.UI_songTitle->x, menu.x + 10);
    EXPECT_EQ(s.UI_songTitle->y, menu.y + 20 + 10) << "a page's origin is just below the headers";
    EXPECT_EQ(menu.get_selected_tab_id(), "Song");

    struct Case {
        std::function<void()> select;
        const char* expected;
    };
    // The rows run in order and lean on each other: "Nope" expects "Charting" because the row
    // above selected it, and indexes 3 and -1 expect "Song" because index 0 came just before. With
    // three headers of 100 px, x + 250 falls in the third and x + 150 in the second; y + 19 is
    // still inside the 20 px header strip.
    const Case cases[] = {
        {[&] { d.click(menu.x + 250, menu.y + 10); }, "Ghost"}, // stretched: 100 px each
        {[&] { menu.set_selected_tab_id("Charting"); }, "Charting"},
        {[&] { menu.set_selected_tab_id("Nope"); }, "Charting"},
        {[&] { menu.set_selected_tab(0); }, "Song"},
        {[&] { menu.set_selected_tab(3); }, "Song"},
        {[&] { menu.set_selected_tab(-1); }, "Song"},
        {[&] { d.click(menu.x + 150, menu.y + 19); }, "Charting"},
    };
    for (const Case& c : cases) {
        c.select();
        EXPECT_EQ(menu.get_selected_tab_id(), c.expected);
        // The std::string makes this a comparison of text; two char pointers would compare
        // addresses.
        EXPECT_EQ(s.metronomeStepper->visible, std::string(c.expected) == "Charting");
        EXPECT_EQ(s.makeGhost->visible, std::string(c.expected) == "Ghost");
        EXPECT_EQ(s.saveButton->visible, std::string(c.expected) == "Song");
    }
    EXPECT_EQ(menu.get_selected_tab(), 1);
    // The hidden Song page takes no clicks.
    d.drain();
    // Charting is still selected from the last row, so this presses where the hidden button lies.
    d.click(s.saveButton->x + 5, s.saveButton->y + 5);
    EXPECT_EQ(s.clicks, 0);
    EXPECT_TRUE(d.drain().empty());
}

TEST(UITabMenu, HidingTheMenuKeepsTheSelection) {
    UIDriver d;
    FlxUITabMenu& menu = *d.state->UI_box;
    menu.set_selected_tab_id("Ghost");
    menu.set_visible(false);
    // Showing the menu again must not show the unselected pages, or several would overlap.
    menu.set_visible(true);
    EXPECT_TRUE(d.state->makeGhost->visible);
    EXPECT_FALSE(d.state->saveButton->visible) << "the unselected pages stay hidden";
    menu.set_alpha(0.8);
    EXPECT_NEAR(d.state->makeGhost->alpha, 0.8, 1e-9);
}

TEST(UICheckBox, ToggleThenCallbackThenEventOnBoxOrLabel) {
    UIDriver d;
    UIDemoState& s = *d.state;
    FlxUICheckBox& box = *s.check_voices;
    EXPECT_EQ(box.get_text(), "Has voice track");
    EXPECT_EQ(box.getLabel()->get_text(), "Has voice track");
    d.clickOn(*box.box);
    ASSERT_EQ(s.heard.size(), 2u);
    EXPECT_EQ(s.heard[0].data, hx::Dynamic(true)) << "the callback sees the toggled box";
    EXPECT_EQ(d.drain(), (std::vector<std::string>{"callback:check_voices", "click_check_box"}));
    // The first click checked the box, so this one unchecks it. Nothing is drained until after
    // set_checked below, so the two entries found there belong to this click.
    d.clickOn(*box.getLabel(), 40, 3);
    EXPECT_FALSE(box.get_checked()) << "the label toggles too";
    EXPECT_FALSE(box.mark->visible);
    box.set_checked(true);
    EXPECT_TRUE(box.mark->visible);
    EXPECT_TRUE(d.drain().size() == 2) << "only the click's pair, nothing for the set";

    box.set_alpha(0.4);
    // The cast gives the three pointers one type, which a braced list in a range-for needs.
    for (FlxSprite* part : {box.box.get(), box.mark.get(), static_cast<FlxSprite*>(box.getLabel().get())})
        EXPECT_NEAR(part->alpha, 0.4, 1e-9);
    // Two lines inside the label width.
    FlxText& wave = *s.check_waveform->getLabel();
    EXPECT_LE(wave.get_width(), 85);
    EXPECT_GT(wave.get_textHeight(), 2 * wave.get_size());
}

} // namespace
