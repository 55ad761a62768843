/*
 * Sends mouse events in window pixels and checks the positions, buttons, wheel and cursor that
 * come out. A position passes through two steps: window to game pixels, using the stage and game
 * size, and then game pixels to world, using a camera's place, scroll and zoom. Positions change
 * with the event itself, while button, wheel and movement states are read after update(). The
 * fixture swaps the global game size, camera and stage for known ones and puts them back or clears
 * them afterwards.
 */
#include "flixel/input/mouse/FlxMouse.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "lime/app/Event.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

using flixel::FlxCamera;
using flixel::FlxG;
using flixel::FlxMouse;

namespace {

lime::Event mouseEvent(lime::EventType type, int x, int y, int button = 0) {
    lime::Event e;
    e.type = type;
    e.x = x;
    e.y = y;
    e.button = button;
    return e;
}

// A 1000×600 window showing a 400×300 game: scaled by 2 and centred, 100 px bars left and right.
class FlxMouseTest : public ::testing::Test {
protected:
    // These globals outlive a test, so the old values are kept for TearDown().
    void SetUp() override {
        savedWidth = FlxG::width;
        savedHeight = FlxG::height;
        savedCamera = FlxG::camera;
        savedDefaults = flixel::FlxBasic::defaultCameras;
        // Objects then see through FlxG.camera, which each test sets.
        flixel::FlxBasic::defaultCameras = nullptr;
        FlxG::width = 400;
        FlxG::height = 300;
        FlxG::camera = nullptr;
        // The scale is the smaller of 1000 / 400 = 2.5 and 600 / 300 = 2. The picture is then 800
        // pixels wide, which leaves (1000 - 800) / 2 = 100 on each side.
        openfl::Lib::setStage(hx::make<openfl::Stage>(1000, 600));
    }
    void TearDown() override {
        openfl::Lib::setStage(nullptr);
        FlxG::width = savedWidth;
        FlxG::height = savedHeight;
        FlxG::camera = savedCamera;
        flixel::FlxBasic::defaultCameras = savedDefaults;
    }
    void moveTo(int x, int y) { mouse->handleEvent(mouseEvent(lime::EventType::MouseMove, x, y)); }

    hx::Ref<FlxMouse> mouse = hx::make<FlxMouse>();
    int savedWidth = 0;
    int savedHeight = 0;
    hx::Ref<FlxCamera> savedCamera;
    hx::Ref<hx::Array> savedDefaults;
};

TEST_F(FlxMouseTest, WindowPixelsBecomeGamePixels) {
    // x is (300 - 100) / 2 = 100 and y is 200 / 2 = 100. Window point (100, 0) is the corner of
    // the game area and gives (0, 0).
    moveTo(300, 200);
    EXPECT_DOUBLE_EQ(mouse->screenX, 100);
    EXPECT_DOUBLE_EQ(mouse->screenY, 100);
    EXPECT_DOUBLE_EQ(mouse->x, 100); // no camera: the world is the screen
    moveTo(100, 0);
    EXPECT_DOUBLE_EQ(mouse->screenX, 0);
    EXPECT_DOUBLE_EQ(mouse->screenY, 0);
}

TEST_F(FlxMouseTest, CameraScrollAndZoomGiveTheWorldPosition) {
    auto camera = hx::make<FlxCamera>(0, 0, 400, 300, 2);
    camera->scroll->set(50, 20);
    FlxG::camera = camera;
    moveTo(300, 200); // game (100, 100)
    // Zoom 2 shows 200×150 world pixels about the view's centre, from (150, 95) on.
    EXPECT_DOUBLE_EQ(mouse->x, 200);
    // At zoom 2 the 100 game pixels cover 50 world pixels, so x is 150 + 50 = 200 and y is 95 + 50
    // = 145.
    EXPECT_DOUBLE_EQ(mouse->y, 145);
    // This position is the world position less the scroll: 200 - 50 = 150 and 145 - 20 = 125. It
    // differs from screenX and screenY, which stay at 100 whatever the zoom.
    hx::Ref<flixel::FlxPoint> onScreen = mouse->getScreenPosition(camera);
    EXPECT_DOUBLE_EQ(onScreen->x, 150);
    EXPECT_DOUBLE_EQ(onScreen->y, 125);

    // The world position follows a scroll under a still pointer at the next frame.
    camera->scroll->set(0, 0);
    // No mouse event tells of a camera move, so update() has to work out the world position again:
    // 0 + 100 + 50 = 150.
    mouse->update();
    EXPECT_DOUBLE_EQ(mouse->x, 150);

    // A camera placed elsewhere in the game area, at zoom 1.
    auto hud = hx::make<FlxCamera>(40, 10, 200, 100, 1);
    // With no scroll and zoom 1 only the camera's place counts: 100 - 40 = 60 and 100 - 10 = 90.
    hx::Ref<flixel::FlxPoint> inHud = mouse->getWorldPosition(hud);
    EXPECT_DOUBLE_EQ(inHud->x, 60);
    EXPECT_DOUBLE_EQ(inHud->y, 90);
}

TEST_F(FlxMouseTest, OverlapsUsesTheCameraAndTheScrollFactor) {
    auto camera = hx::make<FlxCamera>(0, 0, 400, 300, 1);
    camera->scroll->set(100, 0);
    FlxG::camera = camera;
    auto inWorld = hx::make<flixel::FlxObject>(180, 90, 40, 20);
    auto onHud = hx::make<flixel::FlxObject>(80, 90, 40, 20);
    // Factor 0 pins the object to the screen, where it spans 80 to 120 and contains game x 100.
    // Tested against world x 200 it would be missed.
    onHud->scrollFactor->set(0, 0);
    moveTo(300, 200); // game (100, 100), world (200, 100)
    EXPECT_TRUE(mouse->overlaps(inWorld));
    EXPECT_TRUE(mouse->overlaps(onHud));
    auto group = hx::make<flixel::FlxGroup>();
    group->add(hx::make<flixel::FlxObject>(0, 0, 10, 10));
    EXPECT_FALSE(mouse->overlaps(group));
    // A group overlaps as soon as one member does; the small object alone was missed.
    group->add(inWorld);
    EXPECT_TRUE(mouse->overlaps(group));
    moveTo(500, 200); // world (300, 100)
    EXPECT_FALSE(mouse->overlaps(inWorld));
    EXPECT_FALSE(mouse->overlaps(nullptr));
}

TEST_F(FlxMouseTest, ButtonsAndWheelLastOneFrame) {
    // Button 1 is the one behind get_pressed() and get_justPressed(), and button 3 the one behind
    // get_pressedRight().
    mouse->handleEvent(mouseEvent(lime::EventType::MouseDown, 300, 200, 1));
    mouse->handleEvent(mouseEvent(lime::EventType::MouseDown, 300, 200, 3));
    mouse->update();
    EXPECT_TRUE(mouse->get_justPressed());
    EXPECT_TRUE(mouse->get_pressedRight());
    EXPECT_FALSE(mouse->get_pressedMiddle());
    mouse->update();
    EXPECT_FALSE(mouse->get_justPressed());
    EXPECT_TRUE(mouse->get_pressed());
    mouse->handleEvent(mouseEvent(lime::EventType::MouseUp, 300, 200, 1));
    mouse->update();
    EXPECT_TRUE(mouse->get_justReleased());
    EXPECT_FALSE(mouse->get_pressed());

    // A click between two frames shows on both.
    mouse->handleEvent(mouseEvent(lime::EventType::MouseDown, 300, 200, 1));
    mouse->handleEvent(mouseEvent(lime::EventType::MouseUp, 300, 200, 1));
    mouse->update();
    EXPECT_TRUE(mouse->get_justPressed());
    mouse->update();
    EXPECT_TRUE(mouse->get_justReleased());
    mouse->update();
    EXPECT_FALSE(mouse->get_justReleased());

    lime::Event wheel = mouseEvent(lime::EventType::MouseWheel, 0, 0);
    wheel.wheelY = -1;
    mouse->handleEvent(wheel);
    // Steps within one frame add up: -1 and -1 give -2.
    mouse->handleEvent(wheel);
    mouse->update();
    EXPECT_EQ(mouse->wheel, -2);
    wheel.wheelY = 0.5f; // half a step waits for the other half
    mouse->handleEvent(wheel);
    mouse->update();
    EXPECT_EQ(mouse->wheel, 0);
    // The stored 0.5 and this 0.5 make one whole step. It is used up when reported, so the next
    // frame reads 0.
    mouse->handleEvent(wheel);
    mouse->update();
    EXPECT_EQ(mouse->wheel, 1);
    mouse->update();
    EXPECT_EQ(mouse->wheel, 0);
}

TEST_F(FlxMouseTest, MovementSinceTheLastFrame) {
    moveTo(300, 200);
    // Sets the position that the next frame's movement is measured from.
    mouse->update();
    moveTo(310, 190);
    mouse->update();
    EXPECT_TRUE(mouse->justMoved);
    // Movement is in game pixels: 10 window pixels at scale 2 make 5.
    EXPECT_DOUBLE_EQ(mouse->deltaScreenX, 5);
    EXPECT_DOUBLE_EQ(mouse->deltaScreenY, -5);
    mouse->update();
    EXPECT_FALSE(mouse->justMoved);
}

TEST_F(FlxMouseTest, CustomCursorSitsOnTopOfTheStage) {
    auto picture = openfl::BitmapData::fromPixels(4, 4, std::vector<uint32_t>(16, 0xFFFFFFFF));
    // The arguments after the picture are its scale, 0.5, and its x and y offsets, -2 and 0.
    mouse->load(hx::Dynamic(picture.get()), 0.5, -2, 0);
    ASSERT_TRUE(mouse->hasCursor());
    moveTo(300, 200);
    mouse->update();
    openfl::Stage* stage = openfl::Lib::get_stage();
    // The last child is drawn on top, so the cursor has to be there.
    hx::Ref<openfl::DisplayObject> top = stage->getChildAt(stage->get_numChildren() - 1);
    EXPECT_DOUBLE_EQ(top->scaleX, 1); // half a picture pixel per game pixel, two window pixels per game pixel
    // The pointer's window x of 300 plus the offset of -2.
    EXPECT_DOUBLE_EQ(top->x, 298);
    EXPECT_TRUE(top->visible);
    EXPECT_TRUE(top->overlay) << "over the overlays met before it, such as the FPS counter";
    // Hiding only turns the picture's visibility off; unload() is what takes it off the stage,
    // after which its child index is -1.
    mouse->set_visible(false);
    EXPECT_FALSE(top->visible);
    mouse->unload();
    EXPECT_FALSE(mouse->hasCursor());
    EXPECT_EQ(stage->getChildIndex(top), -1);
}

} // namespace
