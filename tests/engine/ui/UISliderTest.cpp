// Sliders bound by name: drags within the limits write the field, call back and raise the
// event in that order, and the handle follows the field when code changes it.
#include "UIDriver.hpp"

#include "flixel/FlxState.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;

namespace {

TEST(UISlider, DragsWriteTheFieldWithinTheLimits) {
    UIDriver d;
    UIDemoState& s = *d.state;
    s.UI_box->set_selected_tab_id("Ghost");
    FlxUISlider& slider = *s.ghostSlider; // 0..1 over 210 px
    EXPECT_DOUBLE_EQ(slider.get_value(), 0.6) << "it starts from the field";
    const double left = slider.body->x, mid = slider.body->y + 1;
    struct Case {
        double pointerX;
        double value;
    };
    const Case cases[] = {{left + 105, 0.5}, {left + 42, 0.2}, {left - 50, 0}, {left + 400, 1}, {left + 70, 0.33}};
    d.move(left + 105, mid);
    d.button(true);
    d.frame();
    for (const Case& c : cases) {
        d.move(c.pointerX, mid);
        d.frame();
        EXPECT_DOUBLE_EQ(slider.get_value(), c.value);
        EXPECT_DOUBLE_EQ(s.ghostAlpha, c.value) << "the bound field is written";
    }
    d.button(false);
    d.frame();
    std::vector<std::string> ids = d.drain();
    ASSERT_EQ(ids.size(), 2 * std::size(cases));
    EXPECT_EQ(ids[0], "callback:ghostSlider");
    EXPECT_EQ(ids[1], "change_slider");
    // The field changed by code: the handle follows on the next frame.
    s.ghostAlpha = 1;
    d.frame();
    EXPECT_DOUBLE_EQ(slider.get_value(), 1);
    EXPECT_NEAR(slider.handle->x + slider.handle->get_width() / 2, left + 210, 1e-9);
    EXPECT_TRUE(d.drain().empty()) << "following the field raises nothing";
}

TEST(UISlider, AFieldThatIsNoNumberLeavesTheSliderItsOwnValue) {
    auto holder = hx::make<FlxState>();
    auto missing = hx::make<FlxSlider>(holder, "noSuchField", 0, 0, 0, 10);
    auto notNumber = hx::make<FlxSlider>(holder, "exists", 0, 0, 0, 10);
    for (FlxSlider* slider : {missing.get(), notNumber.get()}) {
        slider->set_value(4);
        slider->update(0);
        EXPECT_DOUBLE_EQ(slider->get_value(), 4);
    }
}

} // namespace
