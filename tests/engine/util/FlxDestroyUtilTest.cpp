/*
 * Checks that the destroy helpers run an object's destroy once and hand back null, so that a
 * caller can clear its reference in the same statement. The objects count their own destruction in
 * an int owned by the test. The last test makes the same call through class lookup and reflection,
 * with the arguments in an array.
 */
#include "flixel/util/FlxDestroyUtil.hpp"
#include "flixel/FlxBasic.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using flixel::FlxDestroyUtil;

namespace {

// The int must outlive the object, which keeps only a pointer to it.
struct Counted : flixel::FlxBasic {
    int* destroyed;
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    void destroy() override {
        ++*destroyed;
        FlxBasic::destroy();
    }
};

TEST(FlxDestroyUtil, DestroysOnceAndAnswersNull) {
    int destroyed = 0;
    hx::Ref<Counted> object = hx::make<Counted>(&destroyed);
    object = FlxDestroyUtil::destroy(object);
    EXPECT_FALSE(object);
    EXPECT_EQ(destroyed, 1);
    object = FlxDestroyUtil::destroy(object); // null stays null, nothing runs
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(FlxDestroyUtil::put(flixel::FlxPoint::get(1, 2)));
}

TEST(FlxDestroyUtil, DestroyArrayDestroysEachAndEmptiesTheList) {
    int destroyed = 0;
    auto list = hx::make<hx::Array>();
    // Null and the plain number 3 are passed over, so four entries give two destroys, yet the list
    // ends up empty.
    list->items = {hx::Dynamic(hx::make<Counted>(&destroyed)), hx::Dynamic(), hx::Dynamic(3),
                   hx::Dynamic(hx::make<Counted>(&destroyed))};
    EXPECT_FALSE(FlxDestroyUtil::destroyArray(list));
    EXPECT_EQ(destroyed, 2);
    EXPECT_TRUE(list->items.empty());
    EXPECT_FALSE(FlxDestroyUtil::destroyArray(nullptr));
}

TEST(FlxDestroyUtil, ScriptsDestroyByName) {
    int destroyed = 0;
    hx::Dynamic util(hx::Type::resolveClass("flixel.util.FlxDestroyUtil"));
    ASSERT_TRUE(util.isObject());
    auto args = hx::make<hx::Array>();
    args->items = {hx::Dynamic(hx::make<Counted>(&destroyed))};
    EXPECT_TRUE(hx::Reflect::callMethod(util, hx::Reflect::field(util, "destroy"), hx::Dynamic(args)).isNull());
    EXPECT_EQ(destroyed, 1);
}

} // namespace
