/*
 * Tests score, health and colour functions by running short scripts and reading both the play
 * state and the values that come back to Lua.
 */
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

TEST_F(LuaHostTest, CountersTruncateAndRecalculateTheRating) {
    // Fractions are cut toward zero: 12.9 becomes 12 and -3.7 becomes -3, which leaves 9, where
    // rounding down would leave 8. addMisses without a number adds 0, yet counts as one of the
    // four recalculations.
    auto s = script("setScore(12.9)\naddScore(-3.7)\naddMisses()\nsetHits(-3.7)\n"
                    "score, misses, hits = getScore(), getMisses(), getHits()");
    EXPECT_EQ(play->songScore, 9);
    EXPECT_EQ(play->songMisses, 0);
    EXPECT_EQ(play->songHits, -3);
    EXPECT_EQ(play->recalculations, 4);
    EXPECT_EQ(global(*s, "score"), "9");
    EXPECT_EQ(global(*s, "hits"), "-3");
}

TEST_F(LuaHostTest, HealthGoesThroughTheSetterUnlimited) {
    // Health starts at 1, so adding 5 gives 6 with no upper limit; a missing value counts as 0.
    auto s = script("addHealth(5)\na = getHealth()\nsetHealth()\nb = getHealth()");
    EXPECT_EQ(global(*s, "a"), "6");
    EXPECT_EQ(global(*s, "b"), "0");
    EXPECT_EQ(play->healthSets, 2);
}

TEST_F(LuaHostTest, ColourTextsCrossAsSignedInts) {
    struct Case {
        const char* call;
        const char* expected;
    } cases[] = {
        {"getColorFromHex('FF0000')", "-65536"},  {"FlxColor('#ff0000')", "-65536"},
        {"FlxColor('  #FF0000 ')", "-65536"},     {"FlxColor('0XFF0000')", "-65536"},
        {"FlxColor('red')", "-65536"},            {"FlxColor('#80FF0000')", "-2130771968"},
        {"FlxColor('#00FF0000')", "16711680"},    {"FlxColor('FF0000')", "nil"},
        {"getColorFromHex('0xFF0000')", "nil"},   {"getColorFromName('transparent')", "0"},
        {"getColorFromString('grey')", "nil"},    {"FlxColor()", "nil"},
    };
    for (const Case& c : cases) {
        // The inner brackets cut the call to exactly one value, so a function that returns nothing
        // gives "nil" instead of an error in tostring.
        auto s = script(std::string("r = tostring((") + c.call + "))");
        ASSERT_TRUE(s->lua) << c.call;
        EXPECT_EQ(global(*s, "r"), c.expected) << c.call;
    }
}

} // namespace
} // namespace lua_test
