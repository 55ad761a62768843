// Reflect on every kind of value: null, records, strings, lists and maps, and the member access
// a script path makes.
#include "RegistryFixture.hpp"

#include "hx/Anon.hpp"
#include "hx/Convert.hpp"
#include "hx/Exception.hpp"
#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <gtest/gtest.h>

using namespace hx;
using fixture::errorOf;

namespace {

std::vector<std::string> texts(const Ref<Array>& a) {
    std::vector<std::string> out;
    for (const Dynamic& v : a->items) out.push_back(v.toString().str());
    return out;
}

// LuaUtils.isMap: non-null members "exists" and "keyValueIterator".
bool isMap(const Dynamic& v) {
    // getMember throws on null, so isMap(null) throws too instead of answering false. A later test
    // relies on this.
    return !getMember(v, "exists").isNull() && !getMember(v, "keyValueIterator").isNull();
}

} // namespace

TEST(Reflect, NullReadsNullAndWritesNothing) {
    Dynamic null;
    EXPECT_TRUE(Reflect::field(null, "x").isNull());
    EXPECT_TRUE(Reflect::getProperty(null, "x").isNull());
    EXPECT_FALSE(Reflect::hasField(null, "x"));
    EXPECT_EQ(Reflect::fields(null)->get_length(), 0);
    // The empty expected text means that no error came out: writing to null is silently ignored
    // here, while setMember on null throws.
    EXPECT_EQ(errorOf([&] { Reflect::setField(null, "x", 1); }), "");
    EXPECT_EQ(errorOf([&] { Reflect::setProperty(null, "x", 1); }), "");
    EXPECT_TRUE(Reflect::copy(null).isNull());
    EXPECT_FALSE(Reflect::deleteField(null, "x"));
}

TEST(Reflect, MemberAccessOnNullThrows) {
    Dynamic null;
    const char* expected = "Null Object Reference";
    EXPECT_EQ(errorOf([&] { getMember(null, "x"); }), expected);
    EXPECT_EQ(errorOf([&] { setMember(null, "x", 1); }), expected);
    EXPECT_EQ(errorOf([&] { callMember(null, "x", {}); }), expected);
    // The function value itself is null here, and calling it gives the same message as reading a
    // member of null.
    EXPECT_EQ(errorOf([&] { Reflect::callMethod(Dynamic(), Dynamic(), Dynamic()); }), expected);
    EXPECT_EQ(errorOf([&] { isMap(null); }), expected);
    // Calling a name that holds no function.
    Dynamic sprite(make<fixture::Sprite>());
    EXPECT_EQ(errorOf([&] { callMember(sprite, "nothing", {}); }), expected);
    EXPECT_EQ(errorOf([&] { callMember(sprite, "x", {}); }), expected);
}

TEST(Reflect, Records) {
    // The list type is spelled out because make is a template and cannot deduce a type from bare
    // braces.
    Dynamic r(make<Anon>(std::initializer_list<std::pair<std::string, Dynamic>>{{"b", 1}, {"a", Dynamic()}}));
    EXPECT_TRUE(Reflect::hasField(r, "a")); // present, though null
    EXPECT_FALSE(Reflect::hasField(r, "c"));
    // A new key goes to the end, which gives b, a, c. Setting a key does not sort the record.
    Reflect::setField(r, "c", "new");
    EXPECT_EQ(texts(Reflect::fields(r)), (std::vector<std::string>{"b", "a", "c"}));
    Dynamic copy = Reflect::copy(r);
    // The copy has the same fields and still is not equal, so comparing records asks whether they
    // are the same object and not whether their contents agree.
    EXPECT_FALSE(copy == r);
    EXPECT_EQ(texts(Reflect::fields(copy)), (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_TRUE(Reflect::deleteField(r, "b"));
    EXPECT_FALSE(Reflect::hasField(r, "b"));
    EXPECT_TRUE(Reflect::hasField(copy, "b")); // the copy is its own record
    EXPECT_TRUE(Reflect::isObject(r));
    // A function held in a record is called through the field.
    Reflect::setField(r, "twice", Dynamic(function([](Args a) { return Dynamic(a[0].asInt() * 2); })));
    Dynamic four[] = {4};
    EXPECT_EQ(callMember(r, "twice", four), Dynamic(8));
}

TEST(Reflect, StringMembers) {
    // À takes two bytes in UTF-8, so a length of 3 and charAt(2) giving c show that members count
    // characters.
    Dynamic s("Àbc");
    EXPECT_EQ(Reflect::field(s, "length"), Dynamic(3));
    EXPECT_EQ(Reflect::getProperty(s, "length"), Dynamic(3));
    EXPECT_TRUE(Reflect::hasField(s, "charAt"));
    EXPECT_FALSE(Reflect::hasField(s, "nothing"));
    // Results are compared as text, so the code of À is "192" and a position past the end gives
    // "null". substring with 2 and 0 swaps its ends and returns the first two characters, while
    // substr with only a start takes the rest.
    struct Case {
        const char* member;
        std::vector<Dynamic> args;
        const char* result;
    } cases[] = {
        {"charAt", {2}, "c"},
        {"charCodeAt", {0}, "192"},
        {"charCodeAt", {9}, "null"},
        {"indexOf", {"c"}, "2"},
        {"lastIndexOf", {"b"}, "1"},
        {"substr", {1}, "bc"},
        {"substr", {0, 2}, "Àb"},
        {"substring", {2, 0}, "Àb"},
        {"toUpperCase", {}, "ÀBC"},
        {"toLowerCase", {}, "àbc"},
        {"split", {"b"}, "[À,c]"},
        {"toString", {}, "Àbc"},
    };
    // Each row runs twice: once by name through callMember, and once as a function value read with
    // field and called with its arguments in an Array. Both ways must give the same text.
    for (const Case& c : cases) {
        EXPECT_EQ(callMember(s, c.member, c.args).toString().str(), c.result) << c.member;
        Dynamic fn = Reflect::field(s, c.member);
        ASSERT_TRUE(fn.isFunction()) << c.member;
        EXPECT_EQ(Reflect::callMethod(s, fn, Dynamic(make<Array>(c.args))).toString().str(), c.result) << c.member;
    }
    // A known member that cannot be written and an unknown name give different messages.
    EXPECT_EQ(errorOf([&] { Reflect::setField(s, "length", 1); }), "Read-only field:length");
    EXPECT_EQ(errorOf([&] { Reflect::setField(s, "nothing", 1); }), "Invalid field:nothing");
    Dynamic code[] = {65};
    // fromCharCode belongs to the class and not to a string value, so the call goes to the
    // resolved class. Code 65 gives A.
    EXPECT_EQ(callMember(Dynamic(Type::resolveClass("String")), "fromCharCode", code), Dynamic("A"));
    EXPECT_EQ(Type::getClass(s), Type::resolveClass("String"));
    EXPECT_TRUE(Reflect::isObject(s));
    // Reading a member of a plain number gives null and does not throw.
    EXPECT_TRUE(Reflect::field(5, "length").isNull());
}

TEST(Reflect, ArrayMembers) {
    // The list is changed step by step, so the order of the calls matters. From [3,1,2], push
    // returns the new length 4, and insert at index 1 gives [3,in,1,2,4].
    auto a = make<Array>(std::vector<Dynamic>{3, 1, 2});
    Dynamic o(a);
    EXPECT_EQ(Reflect::field(o, "length"), Dynamic(3));
    Dynamic x[] = {4};
    EXPECT_EQ(callMember(o, "push", x), Dynamic(4));
    Dynamic at[] = {1, "in"};
    callMember(o, "insert", at);
    EXPECT_EQ(a->toString().str(), "[3,in,1,2,4]");
    Dynamic one[] = {1};
    EXPECT_EQ(callMember(o, "indexOf", one), Dynamic(2));
    // remove looks for the value 1 and not for index 1, so "in" stays. After pop has taken the 4
    // from the end, the list is [3,in,2].
    EXPECT_EQ(callMember(o, "remove", one), Dynamic(true));
    EXPECT_EQ(callMember(o, "pop", {}), Dynamic(4));
    Dynamic sep[] = {"-"};
    EXPECT_EQ(callMember(o, "join", sep), Dynamic("3-in-2"));
    Dynamic from[] = {1};
    // Without an end, slice runs to the end of the list. It returns a new list and leaves the
    // original whole, as the walk below still finds all three items.
    EXPECT_EQ(callMember(o, "slice", from).toString().str(), "[in,2]");
    EXPECT_TRUE(Type::getClass(o) == Type::resolveClass("Array"));
    // The iterator is an ordinary value whose hasNext and next are reached by name, the way a
    // script would loop.
    Dynamic it = callMember(o, "iterator", {});
    std::string walked;
    while (callMember(it, "hasNext", {}).asBool()) walked += callMember(it, "next", {}).toString().str();
    EXPECT_EQ(walked, "3in2");
    EXPECT_FALSE(isMap(o));
    EXPECT_EQ(errorOf([&] { Reflect::setField(o, "length", 0); }), "Read-only field:length");
}

TEST(Reflect, MapMembers) {
    // The three maps differ in the kind of key they take: text, integer or object. The same steps
    // run on each, so their members must behave alike.
    struct Case {
        Dynamic map;
        Dynamic key;
        const char* className;
    } cases[] = {
        {Dynamic(make<StringMap>()), "k", "haxe.ds.StringMap"},
        {Dynamic(make<IntMap>()), 7, "haxe.ds.IntMap"},
        {Dynamic(make<ObjectMap>()), Dynamic(make<Anon>()), "haxe.ds.ObjectMap"},
    };
    for (const Case& c : cases) {
        const Dynamic& m = c.map;
        EXPECT_TRUE(isMap(m)) << c.className;
        EXPECT_EQ(Type::getClassName(Type::getClass(m)).str(), c.className);
        Dynamic set[] = {c.key, "v"};
        callMember(m, "set", set);
        Dynamic key[] = {c.key};
        EXPECT_EQ(callMember(m, "get", key), Dynamic("v")) << c.className;
        EXPECT_EQ(callMember(m, "exists", key), Dynamic(true));
        Dynamic pairs = callMember(m, "keyValueIterator", {});
        ASSERT_TRUE(callMember(pairs, "hasNext", {}).asBool());
        // Each step of keyValueIterator yields a value with the fields key and value, which are
        // read like those of a record.
        Dynamic pair = callMember(pairs, "next", {});
        EXPECT_EQ(Reflect::field(pair, "key"), c.key);
        EXPECT_EQ(Reflect::field(pair, "value"), Dynamic("v"));
        Dynamic keys = callMember(m, "keys", {});
        // With one entry in the map, next may be called without asking hasNext first.
        EXPECT_EQ(callMember(keys, "next", {}), c.key);
        // The copy is made before the entry is removed from m. The last check then finds the key
        // still in the copy, so the two maps do not share entries.
        Dynamic copy = callMember(m, "copy", {});
        EXPECT_FALSE(copy == m);
        EXPECT_EQ(callMember(copy, "get", key), Dynamic("v"));
        EXPECT_EQ(callMember(m, "remove", key), Dynamic(true));
        EXPECT_EQ(callMember(m, "exists", key), Dynamic(false));
        EXPECT_EQ(callMember(copy, "exists", key), Dynamic(true));
    }
    // A record has neither member, so it is no map.
    EXPECT_FALSE(isMap(Dynamic(make<Anon>())));
}

TEST(Reflect, CallMethodArguments) {
    int calls = 0;
    // Returning the number of arguments shows how many arrived, while calls counts how often the
    // function ran. A null argument list means a call with no arguments.
    Dynamic count(function([&](Args a) {
        ++calls;
        return Dynamic(static_cast<int>(a.size()));
    }));
    EXPECT_EQ(Reflect::callMethod(Dynamic(), count, Dynamic()), Dynamic(0));
    std::vector<Dynamic> many(12, Dynamic(1));
    EXPECT_EQ(Reflect::callMethod(Dynamic(), count, Dynamic(make<Array>(many))), Dynamic(12));
    EXPECT_EQ(calls, 2);
    // The called function may change the list it was given.
    auto args = make<Array>(std::vector<Dynamic>{1, 2});
    // Pushing 100 items can make the list move its storage while the call is still running. The
    // arguments must therefore stay valid independently of the list, or a[1] would read freed
    // memory. The expected 2 is the value from before the pushes.
    Dynamic grow(function([&](Args a) {
        for (int i = 0; i < 100; ++i) args->push(i);
        return a[1];
    }));
    EXPECT_EQ(Reflect::callMethod(Dynamic(), grow, Dynamic(args)), Dynamic(2));
}

TEST(Reflect, Compare) {
    // Int and Float compare by value, so 3 equals 3.0. Text is not ordered by language rules: é
    // comes after z, as its code is higher. Two nulls are equal, and true comes after false.
    struct Case {
        Dynamic a, b;
        int sign;
    } cases[] = {
        {1, 2, -1},          {2.5, 2, 1},   {3, 3.0, 0},          {"a", "b", -1}, {"b", "a", 1},
        {"é", "z", 1},       {"x", "x", 0}, {Dynamic(), Dynamic(), 0}, {true, false, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Reflect::compare(c.a, c.b), c.sign) << c.a.toString().str();
    // Other kinds still order consistently.
    Dynamic x(make<Anon>()), y(make<Anon>());
    // Which of two different records comes first is left open. Swapping the arguments must flip
    // the sign, because a sort would otherwise get contradictory answers; the same holds for a
    // number against text.
    EXPECT_EQ(Reflect::compare(x, y), -Reflect::compare(y, x));
    EXPECT_EQ(Reflect::compare(1, "1"), -Reflect::compare("1", 1));
}

TEST(Reflect, KindTests) {
    Dynamic fn(function([](Args) { return Dynamic(); }));
    // The kinds do not overlap: no row sets more than one flag, and null and numbers set none.
    // Strings, lists and classes count as objects, but functions and enum values do not.
    struct Case {
        Dynamic v;
        bool isObject, isFunction, isEnumValue;
    } cases[] = {
        {Dynamic(), false, false, false},
        {1, false, false, false},
        {"s", true, false, false},
        {Dynamic(make<Anon>()), true, false, false},
        {Dynamic(make<Array>()), true, false, false},
        {Dynamic(Type::resolveClass("test.Sprite")), true, false, false},
        {fn, false, true, false},
        {toDynamic(fixture::Countdown::GO), false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Reflect::isObject(c.v), c.isObject) << c.v.toString().str();
        EXPECT_EQ(Reflect::isFunction(c.v), c.isFunction) << c.v.toString().str();
        EXPECT_EQ(Reflect::isEnumValue(c.v), c.isEnumValue) << c.v.toString().str();
    }
}

TEST(Reflect, CopyOfAnInstanceIsARecordOfItsFields) {
    // Only x is assigned, yet the copy also lists y and label, in the order x, y, label. The
    // result is a plain Anon and no longer a Shape.
    auto s = make<fixture::Shape>();
    s->x = 4;
    Dynamic copy = Reflect::copy(Dynamic(s));
    ASSERT_TRUE(copy.is<Anon>());
    EXPECT_EQ(texts(Reflect::fields(copy)), (std::vector<std::string>{"x", "y", "label"}));
    EXPECT_EQ(Reflect::field(copy, "x"), Dynamic(4));
}
