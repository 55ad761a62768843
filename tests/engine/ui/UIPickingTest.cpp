// Widgets are picked in the space of their own camera and scroll factor: on a HUD camera over
// a scrolled, zoomed game camera, and at scroll factor 0 under a scrolled default camera.
#include "UIDriver.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"

#include <gtest/gtest.h>

using namespace flixel;
using namespace ui_test;

namespace {

TEST(UIPicking, OwnCameraAndScrollFactor) {
    UIDriver d;
    UIDemoState& s = *d.state;
    FlxG::camera->scroll->set(500, 300);
    d.frame();
    // The panel stands still on the screen (scroll factor 0).
    d.clickOn(*s.check_voices->box);
    EXPECT_TRUE(s.check_voices->get_checked());

    auto hud = hx::make<FlxCamera>();
    hud->bgColor = 0;
    FlxG::cameras->add(hud, false);
    FlxG::camera->set_zoom(2);
    int hudClicks = 0, worldClicks = 0;
    auto onHud = hx::make<FlxButton>(100, 100, "HUD", [&] { ++hudClicks; });
    onHud->set_cameras(hx::Array::of(std::vector<hx::Dynamic>{hx::Dynamic(hud)}));
    // Under the zoomed, scrolled game camera, world (600, 400) shows (zoom about the view's
    // centre) at centre + 2 × (world − scroll − half the view).
    auto inWorld = hx::make<FlxButton>(600 + 320, 400 + 180, "World", [&] { ++worldClicks; });
    s.add(onHud);
    s.add(inWorld);
    d.click(105, 105);
    EXPECT_EQ(hudClicks, 1);
    EXPECT_EQ(worldClicks, 0);
    const double cx = 640 + 2 * (920 + 5 - 500 - 640), cy = 360 + 2 * (580 + 5 - 300 - 360);
    d.click(cx, cy);
    EXPECT_EQ(worldClicks, 1);
    EXPECT_EQ(hudClicks, 1);
}

TEST(UIPicking, PointerOverUIMeansAVisibleMenuOrAnOpenList) {
    UIDriver d;
    FlxUITabMenu& menu = *d.state->UI_box;
    d.move(menu.x + 10, menu.y + 300);
    d.frame();
    EXPECT_TRUE(FlxUI::isPointerOverUI());
    d.move(100, 100);
    d.frame();
    EXPECT_FALSE(FlxUI::isPointerOverUI());
    menu.set_visible(false);
    d.move(menu.x + 10, menu.y + 300);
    d.frame();
    EXPECT_FALSE(FlxUI::isPointerOverUI());
}

} // namespace
