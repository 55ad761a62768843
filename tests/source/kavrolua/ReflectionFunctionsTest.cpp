/*
 * Drives the reflection callbacks from real Lua scripts: reading and writing properties by path,
 * class or group index, removing group members, calling methods and creating instances. Most tests
 * run a short script against the fixture's play state and then check both what Lua saw, as text,
 * and what changed on the C++ objects. Expected debug lines are compared as whole lists, so an
 * extra or missing message fails a test as surely as a wrong value does.
 */
#include "flixel/text/FlxText.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

std::string global(kavrolua::VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

// `call` is a Lua expression, and `expected` is its first result after tostring.
struct Case {
    const char* call;
    const char* expected;
};

// Each call's first result as text, with the debug lines it made.
void expectAnswers(FixturePlayState& play, kavrolua::VandroLua& s, const std::vector<Case>& cases,
                   const std::vector<std::string>& lines) {
    // Lines from the script's start or an earlier batch are dropped, so the final comparison
    // covers these calls only.
    play.debugLines.clear();
    for (const Case& c : cases) {
        // The inner parentheses cut the call down to exactly one value. A callback that returns
        // nothing then reads as "nil", where a bare tostring() without an argument would raise an
        // error.
        ASSERT_TRUE(s.lua->doString(std::string("r = tostring((") + c.call + "))").ok()) << c.call;
        EXPECT_EQ(global(s, "r"), c.expected) << c.call;
    }
    EXPECT_EQ(play.debugLines, lines);
}

hx::Ref<flixel::FlxSprite> spriteAt(double x) {
    return hx::make<flixel::FlxSprite>(x, 0);
}

TEST_F(LuaHostTest, PropertiesAreReadAndWrittenByPath) {
    auto s = script("luaDebugMode = true\nsetVar('shared', 7)");
    // A write by path answers true even when nothing.y leads nowhere, while a write by class
    // answers the written value. A class that can't be found answers nil and leaves a line.
    expectAnswers(*play, *s,
                  {
                      {"getProperty('boyfriend.x')", "100"},
                      {"getProperty('shared')", "7"},
                      {"setProperty('boyfriend.y', 5)", "true"},
                      {"getProperty('boyfriend.y')", "5"},
                      {"setProperty('nothing.y', 1)", "true"},
                      {"getPropertyFromClass('states.PlayState', 'instance.health')", "1"},
                      {"setPropertyFromClass('states.PlayState', 'deathCounter', 3)", "3"},
                      {"getPropertyFromClass('states.PlayState', 'deathCounter')", "3"},
                      {"getPropertyFromClass('no.Such', 'x')", "nil"},
                      {"setPropertyFromClass('no.Such', 'x', 1)", "nil"},
                      {"getPropertyFromClass('sys.io.File', 'x')", "nil"},
                  },
                  {"getPropertyFromClass: Class no.Such not found", "getPropertyFromClass: Class no.Such not found",
                   "getPropertyFromClass: Class sys.io.File not found"});
    EXPECT_EQ(play->boyfriend->y, 5);
    // deathCounter is static and outlives this play state, so it has to be reset for the tests
    // that follow.
    states::PlayState::deathCounter = 0;
}

TEST_F(LuaHostTest, GroupMembersAndListElementsAreReachedByIndex) {
    auto s = script("luaDebugMode = true");
    // With both containers empty, a missing group member gives nil silently, while a missing list
    // element also leaves a debug line.
    expectAnswers(*play, *s,
                  {{"getPropertyFromGroup('strumLineNotes', 0, 'x')", "nil"},
                   {"getPropertyFromGroup('unspawnNotes', 0, 'x')", "nil"}},
                  {"getPropertyFromGroup: Object #0 from group: unspawnNotes doesn't exist!"});

    // Each member's x is its index plus one, so index 1 reads 2. A nil index counts as 0 and reads
    // 1.
    for (double x : {1.0, 2.0, 3.0})
        play->strumLineNotes->add(spriteAt(x));
    // Two kinds of list element are set up: a map, whose key "k" is read with the extra `true`
    // argument, and a list, where a number in place of the field name is the inner index, so [3,
    // 4] at 1 gives 4.
    auto inner = hx::make<hx::StringMap>();
    inner->set("k", 5);
    play->unspawnNotes->push(hx::Dynamic(inner));
    play->unspawnNotes->push(hx::Dynamic(hx::Array::of(std::vector<int>{3, 4})));
    // A write to element 5, which doesn't exist, answers the value and leaves no line, so a script
    // can't tell from the answer that nothing was stored.
    expectAnswers(*play, *s,
                  {
                      {"getPropertyFromGroup('strumLineNotes', 1, 'x')", "2"},
                      {"getPropertyFromGroup('strumLineNotes', nil, 'x')", "1"},
                      {"getPropertyFromGroup('strumLineNotes', 7, 'x')", "nil"},
                      {"setPropertyFromGroup('strumLineNotes', 2, 'scale.x', 4)", "4"},
                      {"getPropertyFromGroup('strumLineNotes', 2, 'scale.x')", "4"},
                      {"getPropertyFromGroup('unspawnNotes', 0, 'k', true)", "5"},
                      {"getPropertyFromGroup('unspawnNotes', 1, 1)", "4"},
                      {"setPropertyFromGroup('unspawnNotes', 1, 0, 9)", "9"},
                      {"getPropertyFromGroup('unspawnNotes', 1, 0)", "9"},
                      {"setPropertyFromGroup('unspawnNotes', 5, 'x', 1)", "1"},
                      {"getPropertyFromGroup('game.strumLineNotes', 0, 'x')", "1"},
                  },
                  {});
}

// Indices shift after each removal. Taking index 0 from a, b, c leaves b, c, so the following
// index 1 means c and only b remains. The `true` on the first call spares a, while c is no longer
// alive.
TEST_F(LuaHostTest, RemovingFromAGroupSplicesAndOnlyKeepSparesTheMember) {
    // These references let `alive` be read on members that the group has already let go.
    hx::Ref<flixel::FlxSprite> a = spriteAt(1), b = spriteAt(2), c = spriteAt(3);
    for (auto& sprite : {a, b, c})
        play->strumLineNotes->add(sprite);
    play->unspawnNotes->push(1);
    play->unspawnNotes->push(2);
    auto s = script("removeFromGroup('strumLineNotes', 0, true)\n"
                    "removeFromGroup('strumLineNotes', 1)\n"
                    "removeFromGroup('unspawnNotes', 0)\n"
                    "ok1, e1 = pcall(removeFromGroup, 'nothing', 0)\n"
                    "ok2, e2 = pcall(removeFromGroup, 'strumLineNotes', 5)\n");
    ASSERT_EQ(play->strumLineNotes->members.size(), 1u);
    EXPECT_EQ(play->strumLineNotes->members[0], b.get());
    EXPECT_TRUE(a->alive);
    EXPECT_FALSE(c->alive);
    // In a plain list the index also counts positions: removing 0 from [1, 2] leaves [2].
    EXPECT_EQ(play->unspawnNotes->toString().str(), "[2]");
    for (const char* ok : {"ok1", "ok2"})
        EXPECT_EQ(global(*s, ok), "false") << ok;
    // find must return 0 here, so the message has to begin with this text and not merely contain
    // it.
    EXPECT_EQ(global(*s, "e1").find("CALLBACK ERROR! Null Object Reference"), 0u) << global(*s, "e1");
}

// instanceArg only builds a marker string naming an object; callMethod swaps the marker for that
// object before the call. That is how a script can hand a real character to a group's add.
TEST_F(LuaHostTest, MethodsAreCalledWithInstanceReferences) {
    play->variables->set("ref", hx::Dynamic(play->dad));
    auto s = script("callMethod('moveCamera', {true})\n"
                    "callMethod('camGame.shake', {0.01, 0.5})\n"
                    "callMethod('boyfriendGroup.add', {instanceArg('boyfriend')})\n"
                    "callMethod('dadGroup.add', {instanceArg('instance.dad', 'states.PlayState')})\n"
                    "a = instanceArg('boyfriend')\n"
                    "b = instanceArg('dad', '')\n"
                    "c = tostring((callMethod('nothing.at.all')))\n"
                    "d = tostring((callMethodFromClass('no.Such', 'x')))\n"
                    "e = callMethodFromClass('backend.CoolUtil', 'capitalize', {'hELLO'})\n"
                    "ok, err = pcall(callMethod, 'boyfriend.x')\n");
    EXPECT_EQ(play->calls, (std::vector<std::string>{"moveCamera dad"}));
    EXPECT_EQ(play->boyfriendGroup->get_length(), 1);
    EXPECT_EQ(play->dadGroup->get_length(), 1);
    EXPECT_EQ(global(*s, "a"), "##KAVROLUA_STRINGTOOBJ::boyfriend");
    // An empty class name still adds the trailing separator, so the text differs from that of a
    // call with no class name.
    EXPECT_EQ(global(*s, "b"), "##KAVROLUA_STRINGTOOBJ::dad::");
    EXPECT_EQ(global(*s, "c"), "nil");
    EXPECT_EQ(global(*s, "d"), "nil");
    EXPECT_EQ(global(*s, "e"), "Hello");
    // A path that leads nowhere answers nil, but calling something that exists and isn't a
    // function raises an error.
    EXPECT_EQ(global(*s, "ok"), "false");
    EXPECT_EQ(global(*s, "err").rfind("CALLBACK ERROR! ", 0), 0u);
}

TEST_F(LuaHostTest, InstancesAreMadeByClassNameAndPlacedBehindTheCharacters) {
    // The starting order is dad, gf, boyfriend, so dadGroup is the lowest and marks the place
    // where new instances go in.
    play->add(play->dadGroup);
    play->add(play->gfGroup);
    play->add(play->boyfriendGroup);
    // '  my.sprite ' loses its spaces and its dot and is stored as "mysprite", so the second
    // createInstance finds the name taken and the first sprite is kept.
    const std::vector<std::string> lines = linesOf(
        "a = createInstance('  my.sprite ', 'flixel.FlxSprite', {100, 120})\n"
        "b = createInstance('mysprite', 'flixel.FlxSprite')\n"
        "c = createInstance('file', 'sys.io.File')\n"
        "d = createInstance('bad', 'flixel.FlxSprite', {'not', 'numbers', 'at', 'all'})\n"
        "e = createInstance('label', 'flixel.text.FlxText', {0, 0, 0, 'a long text :: that stays as it is'})\n"
        "addInstance('mysprite')\naddInstance('label', true)\naddInstance('ghost')\n");
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "createInstance: Variable mysprite is already being used and cannot be replaced!",
                         "createInstance: Failed to create bad, arguments are possibly wrong.",
                         "addInstance: Can't add what doesn't exist~ (ghost)"}));
    auto* sprite = play->variables->get("mysprite").as<flixel::FlxSprite>();
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->x, 100);
    EXPECT_EQ(sprite->y, 120);
    // A class that can't be created leaves no variable behind.
    EXPECT_FALSE(play->variables->exists("file"));
    auto* label = play->variables->get("label").as<flixel::FlxText>();
    ASSERT_TRUE(label);
    // The text contains "::", which also separates the parts of an instance marker; a string
    // without the marker prefix must come through unchanged.
    EXPECT_EQ(label->get_text().str(), "a long text :: that stays as it is");
    // The sprite went in below dadGroup at 0, and the label, added with `true`, went on top at 4,
    // around the three groups.
    ASSERT_EQ(play->members.size(), 5u);
    EXPECT_EQ(play->members[0], sprite);
    EXPECT_EQ(play->members[1], play->dadGroup.get());
    EXPECT_EQ(play->members[4], label);

    // While dead, behind the game-over character.
    FixtureGameOver::instance = hx::make<FixtureGameOver>();
    // The sub-state holds a plain sprite at 0 and its boyfriend at 1, so the new instance takes
    // index 1 and pushes the boyfriend to 2.
    FixtureGameOver::instance->add(hx::make<flixel::FlxSprite>());
    FixtureGameOver::instance->add(FixtureGameOver::instance->boyfriend);
    play->isDead = true;
    auto s = script("createInstance('late', 'flixel.FlxSprite')\naddInstance('late')");
    ASSERT_EQ(FixtureGameOver::instance->members.size(), 3u);
    // The variable still lives in the play state's map; only the list that draws it has changed.
    EXPECT_EQ(FixtureGameOver::instance->members[1], play->variables->get("late").asObject());
    EXPECT_EQ(play->members.size(), 5u);
}

} // namespace
} // namespace lua_test
