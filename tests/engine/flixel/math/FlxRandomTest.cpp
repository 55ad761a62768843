// FlxRandom: inclusive integer bounds, exclusions, chances and seeded repeatability.
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "hx/Reflect.hpp"

#include <gtest/gtest.h>

#include <set>

using flixel::FlxRandom;

TEST(FlxRandom, IntCoversBothBoundsInEitherOrder) {
    // A fixed seed makes the draws the same on every run, so the test cannot fail by chance now
    // and then.
    auto random = hx::make<FlxRandom>(42);
    for (auto [a, b] : {std::pair{1, 3}, std::pair{3, 1}, std::pair{-2, 2}}) {
        std::set<int> seen;
        // With five values at most, 500 draws are ample to meet each one. The set's size then
        // shows that nothing between the bounds is skipped.
        for (int i = 0; i < 500; ++i) seen.insert(random->int_(a, b));
        int lo = std::min(a, b), hi = std::max(a, b);
        EXPECT_EQ(*seen.begin(), lo);
        EXPECT_EQ(*seen.rbegin(), hi);
        EXPECT_EQ(seen.size(), static_cast<size_t>(hi - lo + 1));
    }
}

TEST(FlxRandom, IntExclusions) {
    auto random = hx::make<FlxRandom>(7);
    for (int i = 0; i < 300; ++i) {
        int v = random->int_(0, 4, {1, 3});
        EXPECT_TRUE(v == 0 || v == 2 || v == 4) << v;
    }
    // When both bounds are equal, that value comes back even if it is excluded.
    EXPECT_EQ(random->int_(5, 5, {5}), 5);
    // Every value excluded: the exclusions give way rather than looping forever.
    int v = random->int_(1, 2, {1, 2});
    EXPECT_TRUE(v == 1 || v == 2);
}

TEST(FlxRandom, FloatStaysInHalfOpenRange) {
    auto random = hx::make<FlxRandom>(3);
    double lo = 1, hi = -1;
    for (int i = 0; i < 2000; ++i) {
        double f = random->float_(-5, 5);
        ASSERT_GE(f, -5);
        ASSERT_LT(f, 5);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    // The outer 0.1 at either end is 1% of the range, so 2000 draws should reach both.
    EXPECT_LT(lo, -4.9);
    EXPECT_GT(hi, 4.9);
    EXPECT_DOUBLE_EQ(random->float_(2, 2), 2);
}

TEST(FlxRandom, ChanceEnds) {
    auto random = hx::make<FlxRandom>(11);
    int trues = 0;
    for (int i = 0; i < 1000; ++i) {
        // The argument is a percentage: 0 must not come out true and 100 must not come out false,
        // however often they are tried.
        EXPECT_FALSE(random->bool_(0));
        EXPECT_TRUE(random->bool_(100));
        trues += random->bool_(50);
    }
    EXPECT_GT(trues, 400);
    EXPECT_LT(trues, 600);
}

TEST(FlxRandom, SeedRepeatsTheSequence) {
    auto a = hx::make<FlxRandom>(12345);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(a->int_(0, 1000));
    // Setting the seed also restarts the sequence, even to the value it already had.
    a->set_initialSeed(12345);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(a->int_(0, 1000), first[i]);

    auto b = hx::make<FlxRandom>(12345);
    EXPECT_EQ(b->int_(0, 1000), first[0]);
    // Picks a new seed and returns the very one it stored, so a caller can keep it and replay the
    // run later.
    int32_t seed = b->resetInitialSeed();
    EXPECT_EQ(b->get_initialSeed(), seed);
    EXPECT_GT(seed, 0);
}

TEST(FlxRandom, WeightedPickAndShuffle) {
    auto random = hx::make<FlxRandom>(5);
    // The result is an index, not a weight. Entries of weight 0 cannot be picked, which leaves
    // index 1.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(random->weightedPick({0, 3, 0}), 1);
    auto items = hx::Array::of(std::vector<int>{1, 2, 3, 4, 5, 6});
    random->shuffle(items);
    // Compares contents without order: shuffling in place may not lose or repeat an item, and
    // whether the order changed is not checked.
    std::multiset<int> after;
    for (const auto& v : items->items) after.insert(v.asInt());
    EXPECT_EQ(after, (std::multiset<int>{1, 2, 3, 4, 5, 6}));
}

TEST(FlxRandom, SharedGeneratorByName) {
    ASSERT_TRUE(flixel::FlxG::random);
    hx::Dynamic g(flixel::FlxG::random);
    // The bounds are passed high first, so the swap is checked through the script route as well.
    auto args = hx::make<hx::Array>(std::vector<hx::Dynamic>{10, 1});
    // Scripts know the method as "int", without the underscore that C++ needs because int is a
    // keyword.
    hx::Dynamic v = hx::Reflect::callMethod(g, hx::Reflect::field(g, "int"), hx::Dynamic(args));
    ASSERT_TRUE(v.isInt());
    EXPECT_GE(v.asInt(), 1);
    EXPECT_LE(v.asInt(), 10);
}
