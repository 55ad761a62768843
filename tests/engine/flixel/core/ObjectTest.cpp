/*
 * Checks the flags of FlxBasic and how FlxObject moves, centres itself and tests overlap. Motion
 * runs inside update: acceleration changes velocity, velocity changes position, and the position
 * is written through the virtual setters. Velocity and acceleration are points made on demand, so
 * a test uses peek where a look must not create one. Some tests reach the same members by name
 * through Reflect.
 */
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "flixel/util/FlxAxes.hpp"
#include "hx/Reflect.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace flixel;

namespace {

TEST(FlxBasic, StartsAliveAndKillRevivePairTheFlags) {
    FlxBasic basic;
    EXPECT_TRUE(basic.active && basic.alive && basic.exists && basic.visible);
    basic.kill();
    EXPECT_FALSE(basic.alive || basic.exists);
    basic.revive();
    EXPECT_TRUE(basic.alive && basic.exists);
}

TEST(FlxObject, MotionIntegratesVelocityAndAccelerationExactly) {
    struct Case {
        double v, a;
        bool moves;
        double expectX, expectV;
    };
    // x = v t + a t² / 2 over ten steps of 0.1 s; moves false keeps everything still.
    const Case cases[] = {
        {-150, 0, true, -150, -150}, {-150, 250, true, -25, 100}, {0, 10, true, 5, 10}, {-150, 250, false, 0, -150}};
    // Worked for the second case over 1 s: -150 * 1 + 250 * 1 / 2 = -25, and the speed ends at
    // -150 + 250 = 100. Moving by the speed at the start of each step would give -37.5 instead.
    for (const Case& c : cases) {
        FlxObject object;
        object.velocity->set(c.v, 0);
        object.acceleration->set(c.a, 0);
        object.moves = c.moves;
        for (int i = 0; i < 10; ++i)
            object.update(0.1);
        EXPECT_NEAR(object.x, c.expectX, 1e-9) << c.v << " " << c.a;
        EXPECT_NEAR(object.velocity->x, c.expectV, 1e-9);
        EXPECT_EQ(object.y, 0);
    }
}

TEST(FlxObject, MotionGoesThroughTheSetters) {
    struct Watched : FlxObject {
        int writes = 0;
        double set_x(double v) override {
            ++writes;
            return FlxObject::set_x(v);
        }
    } object;
    object.velocity->x = 10;
    object.update(0.5);
    // One step makes one write, so a subclass that overrides set_x sees the finished move, 10 *
    // 0.5 = 5.
    EXPECT_EQ(object.writes, 1);
    EXPECT_EQ(object.x, 5);
}

TEST(FlxObject, MotionPointsAppearOnFirstUseAndKeepWhatIsAssigned) {
    FlxObject still;
    still.update(1);
    // peek returns the pointer as it stands; reading velocity in the ordinary way would make the
    // point and defeat the check.
    EXPECT_EQ(still.velocity.peek(), nullptr) << "a resting object's update makes nothing";
    EXPECT_EQ(still.acceleration.peek(), nullptr);

    // Reached by name, the points are there and shared: a write through one shows in the other.
    auto moving = hx::make<FlxObject>();
    const hx::Dynamic self(moving);
    hx::Reflect::setProperty(hx::Reflect::getProperty(self, "acceleration"), "x", 4.0);
    moving->update(1);
    // From rest, 4 * 1² / 2 = 2 for the position and 4 * 1 = 4 for the speed.
    EXPECT_EQ(moving->x, 2) << "acceleration alone moves it";
    EXPECT_EQ(hx::Reflect::getProperty(hx::Reflect::getProperty(self, "velocity"), "x").asFloat(), 4);

    auto shared = hx::make<FlxPoint>(3, 0);
    hx::Reflect::setProperty(self, "velocity", hx::Dynamic(shared));
    EXPECT_EQ(moving->velocity.get(), shared.get());
    hx::Reflect::setProperty(self, "velocity", hx::Dynamic());
    EXPECT_TRUE(hx::Reflect::getProperty(self, "velocity").isNull()) << "an assigned null stays null";
}

TEST(FlxObject, ScriptWritesRunTheSetterPlainWritesDoNot) {
    struct Watched : FlxObject {
        int writes = 0;
        double set_y(double v) override {
            ++writes;
            return FlxObject::set_y(v);
        }
    };
    auto object = hx::make<Watched>();
    hx::Reflect::setProperty(hx::Dynamic(object), "y", hx::Dynamic(4));
    EXPECT_EQ(object->writes, 1);
    hx::Reflect::setField(hx::Dynamic(object), "y", hx::Dynamic(6));
    EXPECT_EQ(object->writes, 1);
    EXPECT_EQ(object->y, 6);
}

TEST(FlxObject, ScreenCenterUsesTheGameSizeAndTheHitBox) {
    const int savedW = FlxG::width, savedH = FlxG::height;
    FlxG::width = 1280;
    FlxG::height = 720;
    struct Case {
        int axes;
        double x, y;
    };
    const Case cases[] = {{FlxAxes::XY, 540, 310}, {FlxAxes::X, 540, 7}, {FlxAxes::Y, 3, 310}, {FlxAxes::NONE, 3, 7}};
    for (const Case& c : cases) {
        FlxObject object(3, 7, 200, 100);
        object.screenCenter(c.axes);
        // (1280 - 200) / 2 = 540 and (720 - 100) / 2 = 310; an axis left out keeps its starting 3
        // or 7.
        EXPECT_EQ(object.x, c.x) << c.axes;
        EXPECT_EQ(object.y, c.y) << c.axes;
    }
    // The size is static and outlives this test; the checks above are EXPECT, which carry on after
    // a failure, so this restore is still reached.
    FlxG::width = savedW;
    FlxG::height = savedH;
}

TEST(FlxObject, MidpointIsTheHitBoxCentre) {
    FlxObject object(10, 20, 30, 40);
    hx::Ref<FlxPoint> mid = object.getMidpoint();
    EXPECT_EQ(mid->x, 25);
    EXPECT_EQ(mid->y, 40);
    auto into = hx::make<FlxPoint>();
    EXPECT_EQ(object.getMidpoint(into), into);
}

TEST(FlxObject, OverlapsObjectsGroupsAndPointsInWorldSpace) {
    auto a = hx::make<FlxObject>(0, 0, 10, 10);
    auto touching = hx::make<FlxObject>(10, 0, 10, 10); // edges meet: no overlap
    auto inside = hx::make<FlxObject>(5, 5, 10, 10);
    EXPECT_FALSE(a->overlaps(touching));
    EXPECT_TRUE(a->overlaps(inside));

    auto group = hx::make<FlxGroup>();
    group->add(touching);
    EXPECT_FALSE(a->overlaps(group));
    group->add(inside);
    EXPECT_TRUE(a->overlaps(group));
    inside->kill();
    EXPECT_FALSE(a->overlaps(group));
    EXPECT_FALSE(FlxG::overlap(a, group));
    inside->revive();
    EXPECT_TRUE(FlxG::overlap(group, a));
    // touching spans x 10 to 20 and inside 5 to 15, so this pair gives the true result; with
    // inside removed, the one member left has no partner.
    EXPECT_TRUE(FlxG::overlap(group, group)); // members against each other, never themselves
    group->remove(inside, true);
    EXPECT_FALSE(FlxG::overlap(group, group));

    EXPECT_TRUE(a->overlapsPoint(hx::make<FlxPoint>(0, 9.5)));
    // The left edge counts as inside and the right edge does not: x 0 is in, x 10 is out for a
    // width of 10.
    EXPECT_FALSE(a->overlapsPoint(hx::make<FlxPoint>(10, 5)));
}

} // namespace
