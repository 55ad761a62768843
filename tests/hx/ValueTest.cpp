/*
 * Pins down how hx values behave at their edges: how Dynamic prints, compares and converts, and
 * what Array, Anon, StringMap, Weak, Exception and String do with null, missing or unfitting
 * input. Objects come from make and are held by reference, so one stored in two places stays a
 * single object. Refused operations surface as Exception, and several tests check its text or that
 * the container is unchanged afterwards.
 */
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Exception.hpp"
#include "hx/Convert.hpp"
#include "hx/Map.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace hx;

TEST(Dynamic, TextFormOfValues) {
    struct Case {
        Dynamic value;
        const char* text;
    } cases[] = {
        {Dynamic(), "null"},        {Dynamic(true), "true"},     {Dynamic(-20), "-20"},
        {Dynamic(1.0), "1"},        {Dynamic(150.0), "150"},     {Dynamic(93.75), "93.75"},
        {Dynamic(0.3 * 100), "30"}, {Dynamic(1.05), "1.05"},     {Dynamic(0.055), "0.055"},
        {Dynamic(1e15), "1e+15"},   {Dynamic(0.00001), "1e-05"}, {Dynamic(NAN), "NaN"},
        {Dynamic(-INFINITY), "-Infinity"}, {Dynamic("x"), "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toString().str(), c.text);
}

TEST(Dynamic, WideIntegersStayIntOnlyWhenTheyFit) {
    EXPECT_TRUE(Dynamic(int64_t(5)).isInt());
    // 1 << 40 is 1099511627776, far above the 32-bit limit of 2147483647, so it becomes a float; a
    // double still holds it exactly.
    EXPECT_TRUE(Dynamic(int64_t(1) << 40).isFloat());
    EXPECT_TRUE(Dynamic(size_t(7)).isInt());
}

TEST(Dynamic, EqualityFollowsTheRuntime) {
    EXPECT_EQ(Dynamic(1), Dynamic(1.0));
    EXPECT_EQ(Dynamic("ab"), Dynamic(std::string("ab")));
    EXPECT_FALSE(Dynamic(1) == Dynamic("1"));
    EXPECT_FALSE(Dynamic(NAN) == Dynamic(NAN));
    auto a = make<Array>(), b = make<Array>();
    EXPECT_EQ(Dynamic(a), Dynamic(a));
    // Containers compare by identity: two empty arrays are equal in content but are different
    // objects.
    EXPECT_FALSE(Dynamic(a) == Dynamic(b));
    EXPECT_EQ(Dynamic(), Dynamic(String()));
}

TEST(Dynamic, TruthAndTruncation) {
    EXPECT_EQ(Dynamic(12.9).asInt(), 12);
    // Conversion cuts toward zero; rounding down would give -4.
    EXPECT_EQ(Dynamic(-3.7).asInt(), -3);
    EXPECT_EQ(Dynamic(NAN).asInt(), 0);
    // The results agree with testing the truncated number: 1.5 becomes 1 and counts as true, 0.5
    // becomes 0 and does not.
    EXPECT_TRUE(Dynamic(0.5 + 1).truthy());
    EXPECT_FALSE(Dynamic(0.5).truthy());
    EXPECT_FALSE(Dynamic("true").truthy());
    EXPECT_FALSE(Dynamic().truthy());
}

TEST(Array, ReadsOutsideGiveNullAndWritesGrow) {
    auto a = make<Array>();
    EXPECT_TRUE(a->get(3).isNull());
    // Writing at index 2 of an empty list fills 0 and 1 with null, so the length becomes 3.
    a->set(2, 7);
    ASSERT_EQ(a->get_length(), 3);
    EXPECT_TRUE(a->get(0).isNull());
    // A position past the end appends instead of growing the list to 99.
    a->insert(99, "end");
    EXPECT_EQ(a->toString().str(), "[null,null,7,end]");
    // Removal uses Dynamic equality, so the float 7.0 finds the int 7.
    EXPECT_TRUE(a->remove(Dynamic(7.0)));
    EXPECT_EQ(a->indexOf(7), -1);
    EXPECT_EQ(a->join(", ").str(), "null, null, end");
}

TEST(Array, SharedThroughTwoHolders) {
    auto list = make<Array>();
    auto settings = make<Anon>();
    auto slot = make<StringMap>();
    settings->set("list", list);
    slot->set("list", list);
    settings->get("list").as<Array>()->push(1);
    EXPECT_EQ(slot->get("list").as<Array>()->get_length(), 1);
}

TEST(Array, SortWithComparator) {
    auto a = make<Array>(std::vector<Dynamic>{3, 1, 2});
    a->sort(Dynamic(function([](Args x) { return Dynamic(x[0].asInt() - x[1].asInt()); })));
    EXPECT_EQ(a->toString().str(), "[1,2,3]");

    // Equal keys keep their order.
    auto pairs = make<Array>(std::vector<Dynamic>{21, 10, 22, 11, 23});
    // The key is the tens digit: 10 and 11 share key 1, while 21, 22 and 23 share key 2. Each
    // group must come out in its starting order.
    pairs->sort(Dynamic(function([](Args x) { return Dynamic(x[0].asInt() / 10 - x[1].asInt() / 10); })));
    EXPECT_EQ(pairs->toString().str(), "[10,11,21,22,23]");
}

TEST(Array, SortSurvivesComparatorsThatAreNoOrdering) {
    std::vector<Dynamic> start;
    for (int i = 0; i < 200; ++i) start.emplace_back(i);
    auto a = make<Array>(start);
    uint32_t seed = 7;
    // A script shuffling by sort: the answers contradict each other.
    a->sort(Dynamic(function([&](Args) {
        // Unsigned arithmetic wraps on overflow, so the sequence depends on the seed alone and
        // every run gives the same answers.
        seed = seed * 1103515245u + 12345u;
        // The shift leaves 0 to 65535, so the cast cannot turn negative and the remainder less one
        // is -1, 0 or 1.
        return Dynamic(static_cast<int>(seed >> 16) % 3 - 1);
    })));
    std::vector<int> seen;
    for (const Dynamic& v : a->items) seen.push_back(v.asInt());
    // Once sorted, a lost or doubled item shows up as a value that differs from its index.
    std::sort(seen.begin(), seen.end());
    for (int i = 0; i < 200; ++i) ASSERT_EQ(seen[i], i) << "every item is still there once";

    int calls = 0;
    auto b = make<Array>(std::vector<Dynamic>{3, 1, 2, 5, 4});
    auto throwing = Dynamic(function([&](Args) -> Dynamic {
        // Ordering five items takes at least four comparisons, so the throw is reached while the
        // sort is under way.
        if (++calls == 4) throwValue("stop");
        return Dynamic(-1);
    }));
    EXPECT_THROW(b->sort(throwing), Exception);
    EXPECT_EQ(b->toString().str(), "[3,1,2,5,4]") << "a failed sort leaves the list as it was";
}

TEST(Array, TypedListRefusesOtherValuesAndStaysWhole) {
    auto numbers = make<Array>(std::vector<Dynamic>{1, 2.5});
    auto isNumber = [](const Dynamic& v) { return v.isNumber(); };
    numbers->restrict(isNumber);
    const std::string before = "[1,2.5]";
    // One write for each way in. The set at index 5 would also lengthen the list, so the
    // comparison with the old text shows that the check comes before any growth.
    const std::function<void()> writes[] = {
        [&] { numbers->push("x"); },
        [&] { numbers->set(0, true); },
        [&] { numbers->set(5, "far"); },
        [&] { numbers->insert(1, Dynamic(make<Array>())); },
        [&] { numbers->unshift("x"); },
    };
    for (const auto& write : writes) {
        try {
            write();
            ADD_FAILURE() << "a wrong value was taken";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), "Invalid Cast");
        }
        EXPECT_EQ(numbers->toString().str(), before);
    }
    numbers->push(Dynamic());
    numbers->set(0, 4);
    EXPECT_EQ(numbers->toString().str(), "[4,2.5,null]") << "its own kind and null pass";

    // Making a list typed checks what it holds, and a list keeps the type its owner gave it.
    auto mixed = make<Array>(std::vector<Dynamic>{1, "two"});
    // A failed restrict leaves no element test behind, which is why the push of an array two lines
    // down is still accepted.
    EXPECT_THROW(mixed->restrict(isNumber), Exception);
    EXPECT_EQ(mixed->elementTest(), nullptr);
    mixed->push(Dynamic(make<Array>()));
    EXPECT_NO_THROW(numbers->restrict(numbers->elementTest()));
    // Setting the same test again is allowed, but a different one is refused even when it would
    // accept everything.
    EXPECT_THROW(numbers->restrict([](const Dynamic&) { return true; }), Exception);
}

TEST(Anon, AbsentIsNotNullAndOrderIsKept) {
    // Both "a" and "c" read as null through get; only has tells the stored null from the absent
    // field.
    Anon r{{"b", 1}, {"a", Dynamic()}};
    EXPECT_TRUE(r.has("a"));
    EXPECT_FALSE(r.has("c"));
    EXPECT_TRUE(r.get("c").isNull());
    r.set("c", 3);
    std::vector<std::string> names;
    r.fieldNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c"}));
}

TEST(Map, InsertionOrderSurvivesRemoval) {
    auto key = [](int i) { return std::string(1, 'k').append(std::to_string(i)); };
    StringMap m;
    for (int i = 0; i < 40; ++i) m.set(key(i), i);
    for (int i = 0; i < 40; i += 2) m.remove(key(i));
    // Twenty odd keys are left by now. Setting k0 again makes 21 and puts it last, not back in its
    // old first place.
    m.set("k0", Dynamic());
    EXPECT_TRUE(m.exists("k0"));
    auto keys = m.keys();
    ASSERT_EQ(keys.size(), 21u);
    EXPECT_EQ(keys.front(), "k1");
    EXPECT_EQ(keys.back(), "k0");
    EXPECT_EQ(m.get("k39").asInt(), 39);
}

TEST(Object, WeakReferenceSeesTheEnd) {
    Weak<Array> w;
    {
        auto a = make<Array>();
        // The weak holder does not keep the array alive, so it reads null once the inner scope
        // drops the only strong reference.
        w = Weak<Array>(a);
        EXPECT_EQ(w.get(), a.get());
    }
    EXPECT_EQ(w.get(), nullptr);
}

TEST(Exception, CarriesTheValueAndItsText) {
    try {
        throwInvalidField("foo");
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid field:foo");
    }
    auto err = make<Anon>();
    err->set("message", "boom");
    Exception e{Dynamic(err)};
    EXPECT_STREQ(e.what(), "boom");
    EXPECT_THROW(cast<Array>(make<Anon>().get()), Exception);
    // A null pointer passes through cast as null; only an object of the wrong type throws.
    EXPECT_EQ(cast<Array>(nullptr), nullptr);
}

TEST(String, CodePointsAndCase) {
    String s("Àbc¡");
    // Length counts code points, not bytes: the two non-ASCII characters take two bytes each in
    // UTF-8, so the text is six bytes long.
    EXPECT_EQ(s.length(), 4);
    EXPECT_EQ(s.charAt(3).str(), "¡");
    EXPECT_EQ(s.charCodeAt(0).asInt(), 0xC0);
    EXPECT_TRUE(s.charCodeAt(9).isNull());
    EXPECT_EQ(s.toLowerCase().str(), "àbc¡");
    EXPECT_EQ(String("šž").toUpperCase().str(), "ŠŽ");
    EXPECT_EQ(s.substr(1, 2).str(), "bc");
    EXPECT_EQ(s.indexOf("c"), 2);
    EXPECT_EQ(String("a::b").split("::").size(), 2u);
    EXPECT_EQ(String("a  b").split(" ").size(), 3u);
    EXPECT_EQ(String("abc").split("").size(), 3u);
    EXPECT_EQ((String("x") + String()).str(), "xnull");
}

TEST(Dynamic, ColoursCrossAsSignedInts) {
    Dynamic red = hx::toDynamic(uint32_t(0xFFFF0000));
    EXPECT_TRUE(red.isInt());
    // 0xFFFF0000 is 4294901760; less 2^32 that is -65536, the same bits read as a signed int.
    EXPECT_EQ(red.asInt(), -65536);
    EXPECT_EQ(hx::Convert<uint32_t>::from(red), 0xFFFF0000u);
    // The same colour may arrive as a float above the signed range and must convert to the same
    // bits.
    EXPECT_EQ(hx::Convert<uint32_t>::from(Dynamic(4294901760.0)), 0xFFFF0000u);
}
