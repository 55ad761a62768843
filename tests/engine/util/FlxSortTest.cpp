/*
 * Checks the comparison functions directly, through a group's sort and through reflection. The
 * order constant is passed as the first argument of a comparison, and the sign of the result says
 * which of the two values goes first. The group test therefore hands over the function and the
 * order separately, and the group joins them.
 */
#include "flixel/util/FlxSort.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "hx/Array.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using flixel::FlxObject;
using flixel::FlxSort;

namespace {

TEST(FlxSort, ByValuesOrdersByTheRequestedDirection) {
    // Descending with 1 and 2 gives 1, so 2 goes first; equal values give 0 in both directions.
    const struct {
        int order;
        double a, b;
        int expected;
    } cases[] = {
        {FlxSort::ASCENDING, 1, 2, -1}, {FlxSort::ASCENDING, 2, 1, 1},   {FlxSort::ASCENDING, 3, 3, 0},
        {FlxSort::DESCENDING, 1, 2, 1}, {FlxSort::DESCENDING, 2, 1, -1}, {FlxSort::DESCENDING, -0.5, -0.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlxSort::byValues(c.order, c.a, c.b), c.expected) << c.order << " " << c.a << " " << c.b;
}

TEST(FlxSort, SortsAGroupByY) {
    for (int order : {FlxSort::ASCENDING, FlxSort::DESCENDING}) {
        flixel::FlxTypedGroup<FlxObject> group;
        // The value 30 appears twice, so equal keys must both survive; descending expects 30, 30,
        // 12, -5.
        for (double y : {30.0, -5.0, 12.0, 30.0})
            group.add(hx::make<FlxObject>(0, y));
        group.sort(FlxSort::byY, order);
        std::vector<double> ys;
        for (size_t i = 0; i < group.members.size(); ++i)
            ys.push_back(group.memberAt(i)->y);
        const std::vector<double> ascending = {-5, 12, 30, 30};
        EXPECT_EQ(ys,
                  order == FlxSort::ASCENDING ? ascending : std::vector<double>(ascending.rbegin(), ascending.rend()));
    }
}

TEST(FlxSort, ReachableByName) {
    hx::Dynamic sort(hx::Type::resolveClass("flixel.util.FlxSort"));
    ASSERT_TRUE(sort.isObject());
    EXPECT_EQ(hx::Reflect::field(sort, "ASCENDING").asInt(), -1);
    EXPECT_EQ(hx::Reflect::field(sort, "DESCENDING").asInt(), 1);
    auto args = hx::make<hx::Array>();
    args->items = {hx::Dynamic(FlxSort::DESCENDING), hx::Dynamic(hx::make<FlxObject>(0, 1)),
                   hx::Dynamic(hx::make<FlxObject>(0, 2))};
    // A y of 1 against a y of 2 in descending order gives 1, as byValues does for the same
    // numbers.
    EXPECT_EQ(hx::Reflect::callMethod(sort, hx::Reflect::field(sort, "byY"), hx::Dynamic(args)).asInt(), 1);
}

} // namespace
