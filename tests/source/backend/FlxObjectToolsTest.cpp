/*
 * Checks the helpers that place, size, animate, shade or hide a sprite, and those that cancel
 * timers and tweens. The helpers change the object they are given, and several return that same
 * object, which the tests check by comparing pointers. Some calls go through the class registry
 * instead, to cover left-out arguments and nulls as a script would pass them. Tests that change
 * global state, such as the game size or the shader setting, put it back.
 */
#include "backend/FlxObjectTools.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/TweenOptions.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Class.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "openfl/display/BitmapData.hpp"

#include <gtest/gtest.h>

#include <string>

using backend::FlxObjectTools;
using backend::SpriteAlignment;
using flixel::FlxG;
using flixel::FlxSprite;

namespace {

// Gives the message of the hx::Exception that f throws, or empty text when it throws nothing.
// Other exception types are not caught here and fail the test.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const hx::Exception& e) {
        return e.what();
    }
    return "";
}

hx::Ref<FlxSprite> block(int w, int h) {
    auto s = hx::make<FlxSprite>();
    s->makeGraphic(w, h);
    return s;
}

// A 1280 × 720 game area, put back afterwards.
class FlxObjectToolsArea : public testing::Test {
protected:
    void SetUp() override {
        FlxG::width = 1280;
        FlxG::height = 720;
    }
    void TearDown() override {
        FlxG::width = width;
        FlxG::height = height;
    }
    // Set while the fixture is being constructed, before SetUp overwrites the globals, so these
    // hold the values TearDown puts back.
    int width = FlxG::width, height = FlxG::height;
};

TEST_F(FlxObjectToolsArea, ScreenAlignmentPutsTheSpriteOnEachAnchor) {
    // For a 100 × 50 sprite the right edge gives 1280 - 100 = 1180 and the middle (1280 - 100) / 2
    // = 590. Down the screen, the bottom gives 720 - 50 = 670 and the middle (720 - 50) / 2 = 335.
    struct Case {
        SpriteAlignment anchor;
        double x, y;
    } cases[] = {
        {SpriteAlignment::TOPLEFT, 0, 0},          {SpriteAlignment::TOPMID, 590, 0},
        {SpriteAlignment::TOPRIGHT, 1180, 0},      {SpriteAlignment::MIDLEFT, 0, 335},
        {SpriteAlignment::MIDDLE, 590, 335},       {SpriteAlignment::MIDRIGHT, 1180, 335},
        {SpriteAlignment::BOTTOMLEFT, 0, 670},     {SpriteAlignment::BOTTOM, 590, 670},
        {SpriteAlignment::BOTTOMRIGHT, 1180, 670},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        auto s = block(100, 50);
        // Starts away from every anchor, so even a coordinate of 0 has to be written by the call.
        s->setPosition(-7, -9);
        EXPECT_EQ(FlxObjectTools::screenAlignment(*s, c.anchor), s.get());
        EXPECT_DOUBLE_EQ(s->x, c.x);
        EXPECT_DOUBLE_EQ(s->y, c.y);
    }
}

TEST_F(FlxObjectToolsArea, ScreenAlignmentByNameAndWithoutAnAlignment) {
    hx::Dynamic tools(static_cast<hx::Object*>(hx::Class::resolve("backend.FlxObjectTools")));
    ASSERT_FALSE(tools.isNull());
    auto s = block(100, 50);
    hx::Class* anchors = hx::Type::resolveEnum("backend.SpriteAlignment");
    ASSERT_NE(anchors, nullptr);
    // Builds the enum value from its name, as a script does; the null stands for no constructor
    // parameters.
    hx::Dynamic args[] = {hx::Dynamic(s), hx::Type::createEnum(*anchors, "BOTTOMRIGHT", hx::Dynamic())};
    EXPECT_EQ(hx::callMember(tools, "screenAlignment", args).as<FlxSprite>(), s.get());
    EXPECT_DOUBLE_EQ(s->x, 1180);
    EXPECT_DOUBLE_EQ(s->y, 670);

    // A missing anchor and a missing sprite must both raise the script-style null error and not
    // crash.
    hx::Dynamic noAnchor[] = {hx::Dynamic(s), hx::Dynamic()};
    EXPECT_EQ(errorOf([&] { hx::callMember(tools, "screenAlignment", noAnchor); }), "Null Object Reference");
    hx::Dynamic noSprite[] = {hx::Dynamic(), args[1]};
    EXPECT_EQ(errorOf([&] { hx::callMember(tools, "screenAlignment", noSprite); }), "Null Object Reference");
}

TEST(FlxObjectTools, Sizing) {
    auto s = block(100, 50);
    FlxObjectTools::graphicSize(*s, 0, 0);
    EXPECT_DOUBLE_EQ(s->scale->x, 1);
    EXPECT_DOUBLE_EQ(s->width, 100) << "both sides 0 change nothing";

    // 200 / 100 gives a scale of 2, the height follows with the same factor, and the hit box grows
    // to 50 * 2 = 100.
    FlxObjectTools::graphicSize(*s, 200, 0);
    EXPECT_DOUBLE_EQ(s->scale->x, 2);
    EXPECT_DOUBLE_EQ(s->scale->y, 2) << "the side left out follows the other";
    EXPECT_DOUBLE_EQ(s->height, 100);

    // The scale is taken from the unscaled 100 × 50 picture, not from the doubled size: 25 / 50 =
    // 0.5. The hit box keeps the 100 of the step before.
    FlxObjectTools::graphicSize(*s, 0, 25, false);
    EXPECT_DOUBLE_EQ(s->scale->x, 0.5);
    EXPECT_DOUBLE_EQ(s->height, 100) << "the hit box is kept when asked";

    // The picture is a single pixel wide and is stretched to size, so the frame width stays 1
    // while the hit box becomes 300 × 20.
    FlxObjectTools::generateGraphic(*s, 300, 20, flixel::FlxColor::RED);
    EXPECT_EQ(s->frameWidth, 1);
    EXPECT_DOUBLE_EQ(s->width, 300);
    EXPECT_DOUBLE_EQ(s->height, 20);
}

TEST(FlxObjectTools, SetScaleByNameTakesXForAMissingY) {
    hx::Dynamic tools(static_cast<hx::Object*>(hx::Class::resolve("backend.FlxObjectTools")));
    auto s = block(100, 50);
    // Passes the sprite and one factor only. The hit box shrinks with the picture, from 100 × 50
    // to 50 × 25.
    hx::Dynamic args[] = {hx::Dynamic(s), hx::Dynamic(0.5)};
    hx::callMember(tools, "setScale", args);
    EXPECT_DOUBLE_EQ(s->scale->x, 0.5);
    EXPECT_DOUBLE_EQ(s->scale->y, 0.5);
    EXPECT_DOUBLE_EQ(s->width, 50) << "hit box updated";
    EXPECT_DOUBLE_EQ(s->height, 25);
}

TEST(FlxObjectTools, CenterOnSprite) {
    // With the target at (10, 30) sized 100 × 60 and a sprite of 60 × 30, x becomes 10 + (100 -
    // 60) / 2 = 30 and y becomes 30 + (60 - 30) / 2 = 45. An axis that is not asked for keeps its
    // starting 1.
    struct Case {
        int axes;
        double x, y;
    } cases[] = {{flixel::FlxAxes::XY, 30, 45},
                 {flixel::FlxAxes::X, 30, 1},
                 {flixel::FlxAxes::Y, 1, 45},
                 {flixel::FlxAxes::NONE, 1, 1}};
    auto target = block(100, 60);
    target->setPosition(10, 30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axes);
        auto s = block(60, 30);
        s->setPosition(1, 1);
        FlxObjectTools::centerOnSprite(*s, *target, c.axes);
        EXPECT_DOUBLE_EQ(s->x, c.x);
        EXPECT_DOUBLE_EQ(s->y, c.y);
    }
}

TEST(FlxObjectTools, Animations) {
    auto s = hx::make<FlxSprite>();
    // Three 2 × 2 frames side by side in a 6 × 2 picture. The prefix "idle" matches two of them
    // and "hey" one.
    const char* xml = "<TextureAtlas>"
                      "<SubTexture name=\"idle0000\" x=\"0\" y=\"0\" width=\"2\" height=\"2\"/>"
                      "<SubTexture name=\"idle0001\" x=\"2\" y=\"0\" width=\"2\" height=\"2\"/>"
                      "<SubTexture name=\"hey0000\" x=\"4\" y=\"0\" width=\"2\" height=\"2\"/>"
                      "</TextureAtlas>";
    s->set_frames(
        flixel::FlxAtlasFrames::fromSparrow(hx::Dynamic(hx::make<openfl::BitmapData>(6, 2)), hx::Dynamic(xml)));
    ASSERT_TRUE(s->frames);
    // Frames are loaded but no animation is current yet, so asking for its name is an error and
    // not empty text.
    EXPECT_EQ(errorOf([&] { FlxObjectTools::getCurAnimName(*s); }), "Null Object Reference");

    FlxObjectTools::addAnimByPrefix(*s, "idle", "idle", 12, false);
    const flixel::FlxAnimation* idle = s->animation->getByName("idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->get_numFrames(), 2);
    EXPECT_DOUBLE_EQ(idle->get_frameRate(), 12);
    EXPECT_FALSE(idle->looped);
    EXPECT_FALSE(s->animation->get_curAnim()) << "added, not played";

    // Leaves out rate and looping, so the defaults of 24 frames a second and looped are what the
    // checks below see.
    FlxObjectTools::addAndPlay(*s, "hey", "hey");
    EXPECT_EQ(FlxObjectTools::getCurAnimName(*s).str(), "hey");
    EXPECT_DOUBLE_EQ(s->animation->getByName("hey")->get_frameRate(), 24);
    EXPECT_TRUE(s->animation->getByName("hey")->looped);

    FlxObjectTools::playAnimation(*s, "idle");
    EXPECT_EQ(FlxObjectTools::getCurAnimName(*s).str(), "idle");
}

TEST(FlxObjectTools, HideAndShader) {
    auto s = block(4, 4);
    FlxObjectTools::hide(*s);
    // Hiding leaves a tiny alpha instead of 0, so a test for exactly 0 does not match a hidden
    // sprite.
    EXPECT_DOUBLE_EQ(s->alpha, 1e-9);

    // A plain object is enough here, because only the pointer is compared and nothing is drawn.
    auto shader = hx::make<hx::Object>();
    // Kept to be put back on the last line, which is reached even after a failed EXPECT, as those
    // do not end the test.
    const bool shaders = backend::ClientPrefs::data->shaders;
    backend::ClientPrefs::data->shaders = false;
    FlxObjectTools::applyShader(*s, shader, true);
    EXPECT_FALSE(s->shader) << "shaders off: untouched";
    EXPECT_FALSE(s->useFramePixels);
    backend::ClientPrefs::data->shaders = true;
    FlxObjectTools::applyShader(*s, shader, true);
    EXPECT_EQ(s->shader.get(), shader.get());
    EXPECT_TRUE(s->useFramePixels);
    backend::ClientPrefs::data->shaders = shaders;
}

TEST(FlxObjectTools, CancelTimerAndTween) {
    // Null is passed through, so callers can cancel a timer or tween they may never have created.
    EXPECT_EQ(FlxObjectTools::cancelTmr(nullptr), nullptr);
    EXPECT_EQ(FlxObjectTools::cancelTween(nullptr), nullptr);

    auto timer = hx::make<flixel::FlxTimer>();
    // Started first, so that the inactive state checked below is the work of the cancel.
    timer->start(5);
    EXPECT_EQ(FlxObjectTools::cancelTmr(timer.get()), timer.get());
    EXPECT_FALSE(timer->active);

    auto tween = flixel::FlxTween::num(0, 1, 5, flixel::TweenOptions{}, [](double) {});
    EXPECT_EQ(FlxObjectTools::cancelTween(tween.get()), tween.get());
    EXPECT_FALSE(tween->get_active());
}

TEST(FlxObjectTools, LoadImageFromTheBuiltInTree) {
    auto s = hx::make<FlxSprite>();
    EXPECT_EQ(FlxObjectTools::loadImage(*s, "timeBar"), s.get());
    // The size of the picture itself; replacing the built-in image with one of another size
    // changes these numbers.
    EXPECT_EQ(s->frameWidth, 400);
    EXPECT_EQ(s->frameHeight, 19);
}

} // namespace
