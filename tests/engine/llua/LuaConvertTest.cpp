/*
 * Checks how values change when they cross between Lua and the game: tables to lists or records,
 * maps and records to tables, and what has no counterpart to null or nil. Values cross by
 * getGlobal and setGlobal, or as a callback's arguments and result. Results on the game side are
 * compared through describe()'s text, those on the Lua side by assertions run in the state. Cycles
 * and very deep nesting must end in a cut-off value, not in endless recursion.
 */
#include "LuaFixture.hpp"

#include "hx/Map.hpp"

using namespace std::string_literals;

namespace llua::test {
namespace {

// A Lua expression and the describe() text of its converted value, where f: marks a float and s: a
// string.
struct FromLuaCase {
    std::string lua;
    std::string expected;
};

class LuaConvert : public LuaTest {};

hx::Ref<hx::Anon> record(std::initializer_list<std::pair<std::string, hx::Dynamic>> fields) {
    return hx::Ref<hx::Anon>(new hx::Anon(fields));
}

TEST_F(LuaConvert, FromLuaFollowsTheTableRules) {
    // Positive whole keys alone make a list with holes filled by null, so {[1] = 1, [3] = 3} gives
    // three items. A text, fractional or negative key turns the table into a record, its number
    // keys written as text; a 0 key beside a list is dropped. Boolean and table keys are dropped
    // too. The key 1e9 gives a record, not a billion-item list. A table met twice side by side
    // converts both times; only one inside itself becomes null. The s suffix keeps the zero byte
    // in the expected text.
    const FromLuaCase cases[] = {
        {"nil", "null"},
        {"true", "true"},
        {"false", "false"},
        {"3", "f:3"},
        {"-0.25", "f:-0.25"},
        {"2^31", "f:2147483648"},
        {"'a\\0b'", "s:a\0b"s},
        {"'h\xC3\xA9llo \xE2\x9C\x93'", "s:h\xC3\xA9llo \xE2\x9C\x93"},
        {"{}", "{}"},
        {"{10, 20, 30}", "[f:10, f:20, f:30]"},
        {"{[1] = 1, [3] = 3}", "[f:1, null, f:3]"},
        {"{[2] = 'b'}", "[null, s:b]"},
        {"{[0] = 'z', 'a'}", "[s:a]"},
        {"{x = 1, y = 's'}", "{x=f:1, y=s:s}"},
        {"{1, 2, x = 3}", "{1=f:1, 2=f:2, x=f:3}"},
        {"{[1.5] = 1}", "{1.5=f:1}"},
        {"{[-1] = 1}", "{-1=f:1}"},
        {"{[true] = 1, [{}] = 2, a = 3}", "{a=f:3}"},
        {"{[true] = 1}", "{}"},
        {"{[1e9] = 1}", "{1000000000=f:1}"},
        {"{a = {1, {b = true}}, c = {}}", "{a=[f:1, {b=true}], c={}}"},
        {"(function() local s = {1} return {s, s} end)()", "[[f:1], [f:1]]"},
        {"(function() local t = {n = 1} t.self = t return t end)()", "{n=f:1, self=null}"},
        {"print", "fn"},
        {"coroutine.create(print)", "null"},
        {"io.stdout", "null"},
    };
    for (const FromLuaCase& c : cases) {
        expectRuns("v = " + c.lua);
        EXPECT_EQ(describe(state->getGlobal("v")), c.expected) << c.lua;
    }
}

// Nesting far past what recursion could follow is cut off, whichever way the value crosses.
TEST_F(LuaConvert, DeepNestingEndsInNull) {
    hx::Dynamic received;
    add("keep", [&](hx::Args a) { return received = a[0]; });
    // Built with a loop, so making the 100000 levels needs no recursion in Lua itself.
    expectRuns("v = {} local t = v for i = 1, 100000 do t.n = {} t = t.n end");
    expectRuns("back = keep(v)");
    // The same table taken by both routes: read as a global, and received as a callback argument.
    // The loop variable is a copy because the walk below overwrites it.
    for (hx::Dynamic v : {state->getGlobal("v"), received}) {
        int depth = 0;
        for (; !v.isNull(); ++depth)
            v = v.as<hx::Anon>()->get("n");
        // The bounds leave the exact limit free: ordinary nesting must survive, and the cut must
        // come long before 100000.
        EXPECT_GT(depth, 100);
        EXPECT_LT(depth, 1000);
    }
    // The same count made in Lua, where the cut-off level reads as nil and ends the loop.
    auto cutOffInLua = [&](const std::string& global) {
        expectRuns("local d = 0 local t = " + global +
                   " while t do d = d + 1 t = t.n end assert(d > 100 and d < 1000, d)");
    };
    cutOffInLua("back");
    hx::Dynamic deep;
    // Built from the inside out: the first round wraps null, and each later one wraps the record
    // before it.
    for (int i = 0; i < 200000; ++i)
        deep = hx::Dynamic(record({{"n", deep}}));
    state->setGlobal("g", deep);
    cutOffInLua("g");
}

struct ToLuaCase {
    const char* name;
    hx::Dynamic value;
    std::string check; // a Lua condition on the global v
};

// Map and list keys keep their type, so the int map answers to v[5] and not to v['5'], and a null
// item leaves a gap without moving later ones. In the cycle case the list's reference to itself
// becomes nil while its second item still arrives.
TEST_F(LuaConvert, ToLuaBuildsTablesKeyedByTheirKeys) {
    auto strings = hx::make<hx::StringMap>();
    strings->set("k", 2);
    auto ints = hx::make<hx::IntMap>();
    ints->set(5, "five");
    auto selfish = hx::make<hx::Array>();
    selfish->push(selfish);
    selfish->push(1);
    const ToLuaCase cases[] = {
        {"null", hx::Dynamic(), "v == nil"},
        {"bool", true, "v == true"},
        {"int", 7, "v == 7"},
        {"float", 2.5, "v == 2.5"},
        {"string with zero", hx::Dynamic("a\0b"s), "v == 'a\\0b' and #v == 3"},
        {"list with hole", hx::Array::of<hx::Dynamic>({1, hx::Dynamic(), "x"}),
         "v[1] == 1 and v[2] == nil and v[3] == 'x'"},
        {"record", record({{"a", 1}, {"b", hx::Dynamic()}, {"c", record({{"d", true}})}}),
         "v.a == 1 and v.b == nil and v.c.d == true"},
        {"string map", strings, "v.k == 2"},
        {"int map", ints, "v[5] == 'five' and v['5'] == nil"},
        {"native function", hx::function([](hx::Args) { return hx::Dynamic(); }), "v == nil"},
        {"game object", hx::make<hx::Object>(), "v == nil"},
        {"cycle", selfish, "v[1] == nil and v[2] == 1"},
    };
    for (const ToLuaCase& c : cases) {
        SCOPED_TRACE(c.name);
        state->setGlobal("v", c.value);
        expectRuns("assert(" + c.check + ")");
    }
    selfish->items.clear(); // the cycle would keep itself alive
}

// Lua -> game -> Lua through a registered callback gives back an equal value.
TEST_F(LuaConvert, ValuesRoundTripThroughACallback) {
    // Called with no arguments, it returns null instead of reading a[0].
    add("echo", [](hx::Args a) { return a.empty() ? hx::Dynamic() : a[0]; });
    // A round trip builds new tables, and == on tables compares identity, so same() compares
    // contents. The second loop catches keys that only b has.
    expectRuns(R"(
        function same(a, b)
            if type(a) ~= type(b) then return false end
            if type(a) ~= 'table' then return a == b end
            for k, v in pairs(a) do if not same(v, b[k]) then return false end end
            for k in pairs(b) do if a[k] == nil then return false end end
            return true
        end)");
    // In {1, nil, 3} the hole becomes null on the game side and must be absent again in Lua, with
    // 3 still at index 3.
    const char* values[] = {
        "nil",
        "true",
        "-1.5",
        "'a\\0b\\255'",
        "'h\xC3\xA9llo \xE2\x9C\x93'",
        "{}",
        "{1, 2, 3}",
        "{1, nil, 3}",
        "{x = 1, y = {z = 'w'}}",
        "{list = {1, {2, {3}}}, n = {true, false}, s = 'a\\0'}",
    };
    for (const char* v : values)
        expectRuns(std::string("local v = ") + v + " assert(same(v, echo(v)))");
}

} // namespace
} // namespace llua::test

namespace llua::test {
namespace {

TEST_F(LuaConvert, ASharedTextArrivesAsItselfAndOthersAsCopies) {
    // Static, so the shared text outlives this test.
    static const hx::String shared = "##SHARED_ANSWER";
    Convert::shareText(shared);
    expectRuns("function answer(t) return t end");
    const hx::Dynamic same[] = {hx::Dynamic("##SHARED_ANSWER")};
    // One character longer than the shared text, so a match on the beginning alone would give the
    // wrong answer.
    const hx::Dynamic other[] = {hx::Dynamic("##SHARED_ANSWER!")};
    const hx::String back = state->call("answer", same).value.toString();
    // Equal text would not prove sharing; the same character address does.
    EXPECT_EQ(back.view().data(), shared.view().data());
    const hx::String copy = state->call("answer", other).value.toString();
    EXPECT_EQ(copy, "##SHARED_ANSWER!");
}

} // namespace
} // namespace llua::test
