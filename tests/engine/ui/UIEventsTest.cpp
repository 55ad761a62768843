// Every widget reports once, synchronously, through the state's getEvent, after its own
// callback; values set from code raise nothing and call nothing.
#include "UIDriver.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;

namespace {

using Ids = std::vector<std::string>;

TEST(UIEvents, UserActionsReachTheStateOnceAfterTheCallback) {
    UIDriver d;
    UIDemoState& s = *d.state;
    // The expected data is a function because it is evaluated after the action; the check box's
    // state, for one, is not known before the click.
    struct Case {
        const char* what;
        std::function<void()> act;
        Ids expected;
        hx::Dynamic sender;
        std::function<hx::Dynamic()> data;
    };
    // All cases share one driver, so their order matters. The tab header comes last because it
    // leaves the Song page, which holds the widgets the others click. The menu is 300 wide with
    // three stretched tabs of 100, so x + 150 falls on the middle one, "Charting".
    const Case cases[] = {
        {"check box",
         [&] { d.clickOn(*s.check_voices); },
         {"callback:check_voices", "click_check_box"},
         hx::Dynamic(s.check_voices),
         [&] { return hx::Dynamic(s.check_voices->get_checked()); }},
        {"stepper +",
         [&] { d.clickOn(*s.stepperBPM->button_plus); },
         {"change_numeric_stepper"},
         hx::Dynamic(s.stepperBPM),
         [&] { return hx::Dynamic(2.0); }},
        {"typed title",
         [&] {
             d.clickOn(*s.UI_songTitle);
             // The click comes first to give the field the focus. The text is only queued here,
             // and the frame after it delivers it.
             d.type("x");
             d.frame();
         },
         {"change_input_text"},
         hx::Dynamic(s.UI_songTitle),
         [&] { return hx::Dynamic(s.UI_songTitle->get_text()); }},
        {"drop-down choice",
         [&] {
             d.clickOn(*s.playerDropDown, 10, 10);
             // Header 20, two rows of 20 and half a row of 10: y + 70 is the middle of the third
             // row, "gf", whose id is "2".
             d.click(s.playerDropDown->x + 10, s.playerDropDown->y + 20 + 2 * 20 + 10);
         },
         {"callback:player", "click_dropdown"},
         hx::Dynamic(s.playerDropDown),
         [] { return hx::Dynamic("2"); }},
        {"tab header",
         [&] { d.click(s.UI_box->x + 150, s.UI_box->y + 10); },
         {"click_tab"},
         hx::Dynamic(s.UI_box),
         [] { return hx::Dynamic("Charting"); }},
    };
    for (const Case& c : cases) {
        d.drain();
        c.act();
        ASSERT_FALSE(s.heard.empty()) << c.what;
        // Copied because drain empties the list on the next line. The last entry is the widget's
        // event, as the callback is recorded before it.
        const Heard last = s.heard.back();
        // Comparing the whole list checks order and count together: a second event or a late
        // callback would fail it.
        EXPECT_EQ(d.drain(), c.expected) << c.what;
        EXPECT_EQ(last.sender, c.sender) << c.what;
        EXPECT_EQ(last.data, c.data()) << c.what;
    }
    EXPECT_EQ(s.playerDropDown->get_selectedLabel(), "gf");
    EXPECT_NE(s.UI_songTitle->get_text().view().find('x'), std::string_view::npos);
}

TEST(UIEvents, ValuesSetFromCodeRaiseNothing) {
    UIDriver d;
    UIDemoState& s = *d.state;
    s.UI_songTitle->set_text("changed");
    s.imageInputText->set_text("other");
    s.stepperBPM->set_value(120);
    s.check_voices->set_checked(true);
    s.playerDropDown->set_selectedLabel("pico");
    s.stageDropDown->setData(FlxUIDropDownMenu::makeStrIdLabelArray(UIDemoState::stageNames(), true));
    s.UI_box->set_selected_tab_id("Ghost");
    // Tabs are counted from 0, so index 1 is "Charting" and replaces the "Ghost" chosen just
    // before.
    s.UI_box->set_selected_tab(1);
    s.ghostSlider->set_value(0.3);
    // Runs a frame before draining, so an event put off until the next update would be caught as
    // well.
    d.frame();
    EXPECT_TRUE(d.drain().empty());
    EXPECT_EQ(s.playerDropDown->get_selectedId(), "3");
    EXPECT_EQ(s.UI_box->get_selected_tab_id(), "Charting");
}

TEST(UIEvents, ThePlainButtonCallsBackOnReleaseAndRaisesNothing) {
    UIDriver d;
    UIDemoState& s = *d.state;
    FlxButton& save = *s.saveButton;
    EXPECT_EQ(save.get_width(), 80);
    EXPECT_EQ(save.get_height(), 20);
    d.move(save.x + 5, save.y + 5);
    d.button(true);
    d.frame();
    EXPECT_EQ(s.clicks, 0) << "the press alone does nothing";
    EXPECT_EQ(save.get_status(), FlxButton::PRESSED);
    d.button(false);
    d.frame();
    EXPECT_EQ(s.clicks, 1);
    // Pressed on the button, released off it: no click.
    d.move(save.x + 5, save.y + 5);
    d.button(true);
    d.frame();
    // The pointer moves and the button goes up in the same frame, so the release has to be judged
    // at the new place.
    d.move(save.x + 200, save.y + 200);
    d.button(false);
    d.frame();
    EXPECT_EQ(s.clicks, 1);
    EXPECT_TRUE(d.drain().empty());
}

} // namespace

namespace {

// The callback removes and destroys the button while that button's own release handling is still
// running. It captures ok by reference because ok is still null when the lambda is made; a copy
// would stay null. The local reference keeps the object itself alive until the test ends.
TEST(UIEvents, AClickMayDestroyItsOwnButton) {
    UIDriver d;
    hx::Ref<FlxButton> ok;
    int closed = 0;
    ok = hx::make<FlxButton>(400, 400, "OK", [&] {
        ++closed;
        d.state->remove(ok);
        ok->destroy();
    });
    d.state->add(ok);
    d.click(405, 405);
    EXPECT_EQ(closed, 1);
    // One more frame shows that the destroyed button is neither updated into a second click nor
    // touched by the state.
    d.frame();
    EXPECT_EQ(closed, 1);
}

} // namespace
