/*
 * Pins down how a textual path such as "notes[1][0]" or "game.boyfriend.x" is resolved, read and
 * written by LuaUtils. The first step can be answered by script sprites, script texts, script
 * variables or a field of the play state, or of the game-over sub-state once the player is dead,
 * and the tests fix which of these wins. Further tests cover map access, the group variants that
 * skip script variables, and the difference between paths that answer null and paths that throw.
 */
#include "flixel/text/FlxText.hpp"
#include "hx/Anon.hpp"
#include "hx/Exception.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

using kavrolua::LuaUtils;

hx::Dynamic getProperty(const std::string& path, bool mapAware = false) {
    return LuaUtils::getFieldPath(path, mapAware);
}

hx::Dynamic setProperty(const std::string& path, const hx::Dynamic& value, bool mapAware = false) {
    return LuaUtils::setFieldPath(path, value, mapAware);
}

// Turns the outcome into text, so a test can state either a message or "no error" in one
// comparison. Exceptions other than hx::Exception still escape.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const hx::Exception& e) {
        return e.what();
    }
    return "no error";
}

class PathTest : public LuaHostTest {
protected:
    void SetUp() override {
        LuaHostTest::SetUp();
        auto note = hx::make<hx::Anon>();
        note->set("strumTime", 12);
        play->unspawnNotes->push(hx::Dynamic(note));
        auto inner = hx::Array::of(std::vector<int>{7, 8});
        // `notes` is [[1], [7, 8]], so "notes[1][0]" takes the second list and then its first
        // element, 7.
        play->variables->set("notes", hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{
                                          hx::Dynamic(hx::Array::of(std::vector<int>{1})), hx::Dynamic(inner)})));
        play->variables->set("members", hx::Dynamic(hx::Array::of(std::vector<int>{10, 11, 12})));
    }
};

TEST_F(PathTest, ReadsOfTheTable) {
    // Results are compared as text, so 100.0 reads "100". An index that is empty or not a number
    // counts as 0, text after the closing bracket is ignored, and an index past the end gives
    // null.
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"boyfriend.x", "100"},        {"game.boyfriend.x", "100"},    {"instance.boyfriend.x", "100"},
        {"this.boyfriend.x", "100"},   {"dad.y", "400"},               {"unspawnNotes[0].strumTime", "12"},
        {"notes[1][0]", "7"},          {"members[]", "10"},            {"members[x]", "10"},
        {"members[1]x", "11"},         {"members[ 2]", "12"},          {"members[9]", "null"},
        {"missingThing.x", "null"},    {"boyfriend.", "null"},         {"healthGain", "1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getProperty(c.path).toString().str(), c.expected) << c.path;
}

TEST_F(PathTest, ErrorsOfTheTable) {
    // Indexing a missing thing throws, whereas reading a field of it ("missingThing.x") quietly
    // gives null.
    EXPECT_EQ(errorOf([] { getProperty("missingThing[0]"); }), "Null Object Reference");
    EXPECT_EQ(errorOf([] { setProperty("nope", 1); }), "Invalid field:nope");
    EXPECT_EQ(errorOf([] { LuaUtils::isMap(hx::Dynamic()); }), "Null Object Reference");
    // Registering the variable, even with a null value, is enough to make the same write succeed,
    // since it now lands in `variables`.
    play->variables->set("nope", hx::Dynamic());
    EXPECT_EQ(errorOf([] { setProperty("nope", 1); }), "no error");
    EXPECT_EQ(play->variables->get("nope"), hx::Dynamic(1));
}

// While isDead is set, a bare first step looks at the sub-state, giving 7, but the "game" prefix
// still reaches the play state's own boyfriend at 100. "this" also keeps meaning the play state.
TEST_F(PathTest, GameOverResolvesBareStepsOnTheSubState) {
    FixtureGameOver::instance = hx::make<FixtureGameOver>();
    FixtureGameOver::instance->boyfriend->x = 7;
    play->isDead = true;
    EXPECT_EQ(getProperty("boyfriend.x"), hx::Dynamic(7.0));
    EXPECT_EQ(getProperty("game.boyfriend.x"), hx::Dynamic(100.0));
    EXPECT_EQ(LuaUtils::getObjectDirectly("this"), hx::Dynamic(play));
}

// Sprites win over texts and texts win over fields: x goes from 8 to 5 as each registry gains the
// name, and returns to 100 once both drop it.
TEST_F(PathTest, ScriptObjectsHideFieldsAsTheFirstStep) {
    auto sprite = hx::make<flixel::FlxSprite>(5, 6);
    auto text = hx::make<flixel::FlxText>(8, 9);
    play->modchartTexts->set("boyfriend", hx::Dynamic(text));
    EXPECT_EQ(getProperty("boyfriend.x"), hx::Dynamic(8.0));
    // Passing false skips the text registry, so the real character is answered although a text has
    // the same name.
    EXPECT_EQ(LuaUtils::getObjectDirectly("boyfriend", false), hx::Dynamic(play->boyfriend));
    play->modchartSprites->set("boyfriend", hx::Dynamic(sprite));
    EXPECT_EQ(getProperty("boyfriend.x"), hx::Dynamic(5.0));
    // Nothing is cached: the registry is read again on every call.
    play->modchartSprites->remove("boyfriend");
    play->modchartTexts->remove("boyfriend");
    EXPECT_EQ(getProperty("boyfriend.x"), hx::Dynamic(100.0));
}

// Variables are consulted even for the last step of a path, so a variable named "x" answers for
// "boyfriend.x".
TEST_F(PathTest, AScriptVariableHidesAFieldAtEveryStep) {
    play->variables->set("x", 5);
    EXPECT_EQ(getProperty("boyfriend.x"), hx::Dynamic(5));
    // A null variable no longer hides the field on reads, yet it still catches writes because the
    // name exists. The 3 therefore goes to the variable, and the character stays at 100 until the
    // variable is removed.
    play->variables->set("x", hx::Dynamic());
    EXPECT_EQ(getProperty("boyfriend.x"), hx::Dynamic(100.0));
    EXPECT_EQ(setProperty("boyfriend.x", 3), hx::Dynamic(3));
    EXPECT_EQ(play->variables->get("x"), hx::Dynamic(3));
    EXPECT_EQ(play->boyfriend->x, 100);
    play->variables->remove("x");
    setProperty("boyfriend.x", 3);
    EXPECT_EQ(play->boyfriend->x, 3);
}

TEST_F(PathTest, AnIndexedWriteAnswersTheContainer) {
    // An indexed write returns the list that was changed, unlike a write to a field, which returns
    // the value.
    const hx::Dynamic answer = setProperty("members[1]", 99);
    EXPECT_EQ(answer, play->variables->get("members"));
    EXPECT_EQ(getProperty("members[1]"), hx::Dynamic(99));
    EXPECT_EQ(errorOf([] { setProperty("missing[0]", 1); }), "Null Object Reference");
}

TEST_F(PathTest, MapsAreReadOnlyWhenAskedAndNeverAtTheFirstStep) {
    auto map = hx::make<hx::StringMap>();
    map->set("a", 1);
    play->variables->set("holder", hx::Dynamic(map));
    // Without the flag, the map is treated as a plain object and its key "a" isn't found. Writes
    // need the flag too.
    EXPECT_EQ(getProperty("holder.a", true), hx::Dynamic(1));
    EXPECT_TRUE(getProperty("holder.a").isNull());
    setProperty("holder.b", 2, true);
    EXPECT_EQ(map->get("b"), hx::Dynamic(2));
    EXPECT_TRUE(LuaUtils::isMap(hx::Dynamic(map)));
    EXPECT_FALSE(LuaUtils::isMap(hx::Dynamic(play->boyfriend)));
}

TEST_F(PathTest, GroupStuffIgnoresVariablesAndIndices) {
    play->variables->set("x", 5);
    const hx::Dynamic member(play->boyfriend);
    EXPECT_EQ(LuaUtils::getGroupStuff(member, "x"), hx::Dynamic(100.0));
    EXPECT_EQ(LuaUtils::getGroupStuff(member, "scale.x"), hx::Dynamic(1.0));
    // Brackets aren't parsed here: "a[1]" is looked up as one whole field name, which doesn't
    // exist.
    EXPECT_TRUE(LuaUtils::getGroupStuff(member, "a[1]").isNull());
    EXPECT_EQ(LuaUtils::setGroupStuff(member, "scale.y", 2), hx::Dynamic(2));
    EXPECT_EQ(play->boyfriend->scale->y, 2);
    EXPECT_EQ(play->variables->get("x"), hx::Dynamic(5));
}

TEST_F(PathTest, FindObjectWalksLikeTheLoop) {
    EXPECT_EQ(LuaUtils::findObject("boyfriend"), hx::Dynamic(play->boyfriend));
    EXPECT_EQ(LuaUtils::findObject("game.boyfriend"), hx::Dynamic(play->boyfriend));
    // The walk may end on a plain number; the result isn't limited to objects.
    EXPECT_EQ(LuaUtils::findObject("boyfriend.scale.x"), hx::Dynamic(1.0));
    EXPECT_TRUE(LuaUtils::findObject("nothing.here").isNull());
}

TEST_F(PathTest, AScriptReturningTheMarkerTextStopsAsTheMarker) {
    auto s = script("function a() return Function_Stop end\nfunction b() return '##KAVROLUA_FUNCTIONSTOP' end");
    EXPECT_EQ(s->call("a", {}), hx::Dynamic(LuaUtils::Function_Stop));
    // The stop marker is ordinary text, so a script that returns the same string literally is
    // taken to have asked for a stop.
    EXPECT_EQ(s->call("b", {}), hx::Dynamic(LuaUtils::Function_Stop));
}

} // namespace
} // namespace lua_test
