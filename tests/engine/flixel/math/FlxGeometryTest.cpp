// FlxPoint and FlxRect: shared in place, setters run by name, rectangle relations.
#include "flixel/math/FlxCallbackPoint.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRect.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

#include <cmath>

using flixel::FlxCallbackPoint;
using flixel::FlxPoint;
using flixel::FlxRect;

TEST(FlxPoint, ArithmeticChainsOnTheSamePoint) {
    auto p = FlxPoint::get(1, 2);
    // Each call changes p and returns it: (1, 2) becomes (3, 5), then (6, 10), then (5, 9).
    FlxPoint* same = p->add(2, 3)->scale(2, 2)->subtract(1, 1);
    EXPECT_EQ(same, p.get());
    EXPECT_DOUBLE_EQ(p->x, 5);
    EXPECT_DOUBLE_EQ(p->y, 9);
    EXPECT_DOUBLE_EQ(FlxPoint::get(0, 0)->distanceTo(FlxPoint::get(3, 4)), 5);
    // Without a target, copyTo makes a new point, so clearing the copy leaves p alone.
    auto copy = p->copyTo();
    copy->set(0, 0);
    EXPECT_DOUBLE_EQ(p->x, 5);
    // A null pivot means the origin. Turning (10, 0) by 90 degrees gives (0, 10), compared with a
    // tolerance because the sine and cosine leave tiny remainders.
    p->set(10, 0)->pivotDegrees(nullptr, 90);
    EXPECT_NEAR(p->x, 0, 1e-9);
    EXPECT_NEAR(p->y, 10, 1e-9);
}

TEST(FlxPoint, ScriptWritesReachTheSharedPointAndItsSetter) {
    int calls = 0;
    // The callback counts change notices, whether they come from a script or from C++.
    auto p = hx::make<FlxCallbackPoint>([&](FlxPoint&) { ++calls; });
    hx::Dynamic value(p);
    hx::Reflect::setProperty(value, "x", 2.5);
    EXPECT_DOUBLE_EQ(p->x, 2.5);
    EXPECT_EQ(calls, 1);
    // Writes two coordinates but gives a single notice, so the count goes from 1 to 2.
    p->set(1, 1);
    EXPECT_EQ(calls, 2);
    auto args = hx::make<hx::Array>(std::vector<hx::Dynamic>{3});
    hx::Reflect::callMethod(value, hx::Reflect::field(value, "scale"), hx::Dynamic(args));
    EXPECT_DOUBLE_EQ(p->y, 3); // one factor scales both axes
    EXPECT_EQ(calls, 3);

    hx::Dynamic made = hx::Type::createInstance(hx::Type::resolveClass("flixel.math.FlxPoint"),
                                                hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{4, 5})));
    EXPECT_EQ(hx::Reflect::getProperty(made, "y"), hx::Dynamic(5.0));
    EXPECT_EQ(hx::Reflect::getProperty(made, "length"), hx::Dynamic(std::hypot(4.0, 5.0)));
}

TEST(FlxRect, EdgesAndRelations) {
    auto r = FlxRect::get(10, 20, 30, 40);
    EXPECT_DOUBLE_EQ(r->get_right(), 40);
    EXPECT_DOUBLE_EQ(r->get_bottom(), 60);
    // Moving the left edge from 10 to 0 widens the rectangle from 30 to 40.
    r->set_left(0); // keeps the right edge
    EXPECT_DOUBLE_EQ(r->width, 40);
    EXPECT_DOUBLE_EQ(r->get_right(), 40);

    auto other = FlxRect::get(40, 20, 10, 10);
    // Both edges lie at x = 40. Overlap needs shared area, while containsPoint below accepts a
    // point on the right or bottom edge.
    EXPECT_FALSE(r->overlaps(other)); // touching only
    other->x = 39;
    EXPECT_TRUE(r->overlaps(other));
    EXPECT_TRUE(r->containsPoint(FlxPoint::get(40, 60)));
    EXPECT_FALSE(r->containsPoint(FlxPoint::get(40.5, 60)));

    auto common = r->intersection(other);
    // The overlap runs from x 39 to 40 and y 20 to 30, hence 1 by 10.
    EXPECT_TRUE(common->equals(FlxRect::get(39, 20, 1, 10)));
    EXPECT_TRUE(r->intersection(FlxRect::get(100, 100, 5, 5))->get_isEmpty());
    // Grows r itself to cover both: x from 0 to 50 and y from -5 to 60.
    r->unionRect(FlxRect::get(45, -5, 5, 5));
    EXPECT_TRUE(r->equals(FlxRect::get(0, -5, 50, 65)));

    hx::Dynamic value(r);
    // Writing bottom runs a setter that keeps the top: 100 - (-5) = 105.
    hx::Reflect::setProperty(value, "bottom", 100.0);
    EXPECT_DOUBLE_EQ(r->height, 105);
}
