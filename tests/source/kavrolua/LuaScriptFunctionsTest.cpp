/*
 * Tests how scripts find, start, stop, call and change one another. Script files are written to an
 * asset tree, started through the fixture, and then act on each other by file name; the play
 * state's lists and debug lines show the outcome. Scripts are matched by the path they were
 * started from, so two instances of one file share a name, and several tests depend on that.
 */
#include "kavrolua/LuaUtils.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

using kavrolua::LuaUtils;
using kavrolua::VandroLua;

// A closed script has no Lua state left, so "closed" is returned instead of reading through a null
// pointer.
std::string global(VandroLua& s, const char* name) {
    return s.lua ? s.lua->getGlobal(name).toString().str() : "closed";
}

class ScriptFunctionsTest : public LuaHostTest {
protected:
    // The files differ on purpose: hit in a.lua adds its argument and returns Function_Stop, while
    // hit in b.lua adds 1 whatever it is given.
    void SetUp() override {
        LuaHostTest::SetUp();
        tree = std::make_unique<assets_test::AssetTree>();
        tree->write("mods/scripts/a.lua", "hits = 0\nfunction hit(n) hits = hits + (n or 1) return Function_Stop end");
        tree->write("mods/scripts/b.lua", "hits = 0\nnumberText = '12'\nt = {}\nfunction hit() hits = hits + 1 end");
        tree->write("assets/shared/scripts/c.lua", "x = 1");
        tree->write("mods/scripts/h.hx", "var x = 1;");
    }
    // The base class finishes with the scripts before their files are removed.
    void TearDown() override {
        LuaHostTest::TearDown();
        tree.reset();
    }
    std::unique_ptr<assets_test::AssetTree> tree;
};

TEST_F(ScriptFunctionsTest, FindScriptLooksInTheContentTreesOnly) {
    assets_test::AssetTree::useMods("");
    // A null result means that nothing may be found. The extension is optional, and so is the
    // leading "mods/". A path with ".." is refused even where it would lead to an existing file,
    // as "mods/../mods/scripts/a" does.
    struct Case {
        const char* file;
        const char* found;
    } cases[] = {
        {"scripts/a", "mods/scripts/a.lua"},       {"scripts/a.lua", "mods/scripts/a.lua"},
        {"scripts/c", "assets/shared/scripts/c.lua"}, {"mods/scripts/b", "mods/scripts/b.lua"},
        {"scripts/none", nullptr},                  {"../scripts/a", nullptr},
        {"mods/../mods/scripts/a", nullptr},        {"/etc/passwd", nullptr},
    };
    for (const Case& c : cases) {
        const hx::String found = VandroLua::findScript(c.file);
        if (c.found) EXPECT_EQ(found, c.found) << c.file;
        else EXPECT_TRUE(found.isNull()) << c.file;
    }
    // The file exists, but not with the extension asked for, so the result is a null string.
    EXPECT_EQ(VandroLua::findScript("scripts/a.lua", ".hx"), hx::String());
}

TEST_F(ScriptFunctionsTest, HScriptFilesStartThroughThePlayStateAndStopByOrigin) {
    assets_test::AssetTree::useMods("");
    // Placed in the list by hand, since the fixture's initHScript records the call and adds no
    // script. Its origin is what the functions compare with the path they find.
    auto running = hx::make<VariableScript>();
    running->origin = "mods/scripts/h.hx";
    play->hscriptArray.push_back(running);
    // The second add is refused because the script runs already; the flag in the third skips that
    // check. The removal without a flag takes the only entry out, so the last one finds nothing.
    const std::vector<std::string> lines = linesOf(
        "addHScript('scripts/none')\naddHScript('scripts/h')\naddHScript('scripts/h', true)\n"
        "debugPrint(tostring(removeHScript('scripts/h', true)))\n"
        "debugPrint(tostring(removeHScript('scripts/h')))\ndebugPrint(tostring(removeHScript('scripts/h')))");
    EXPECT_EQ(lines, (std::vector<std::string>{"addHScript: Script doesn't exist!",
                                               "addHScript: The script \"mods/scripts/h.hx\" is already running!",
                                               "removeHScript: Script scripts/h isn't running!", "false", "true",
                                               "removeHScript: Script scripts/h isn't running!", "false"}));
    // Of the three adds, just the forced one gets as far as the play state.
    EXPECT_EQ(play->calls, (std::vector<std::string>{"initHScript mods/scripts/h.hx"}));
    EXPECT_TRUE(running->destroyed);
    EXPECT_TRUE(play->hscriptArray.empty()) << "the play state's own list";
}

TEST_F(ScriptFunctionsTest, CallsExcludeTheCallerByDefaultAndAlwaysAnswerTrue) {
    auto a = script("mods/scripts/a.lua");
    auto b = script("mods/scripts/b.lua");
    auto caller = script("mods/scripts/a.lua");
    caller->set("luaDebugMode", true);
    // The first call leaves out both "a" instances, so b alone goes to 1. The second includes the
    // caller: both "a" instances add 2 and b adds 1, so all three stand at 2. The Function_Stop
    // returned by a.lua doesn't keep the call from the others.
    ASSERT_TRUE(caller->lua->doString("r1 = callOnLuas('hit')\nr2 = callOnLuas('hit', {2}, false, false)").ok());
    // Both "a" instances share a name, so excluding the caller excludes the first one too.
    EXPECT_EQ(global(*a, "hits"), "2");
    EXPECT_EQ(global(*caller, "hits"), "2");
    EXPECT_EQ(global(*b, "hits"), "2");
    EXPECT_EQ(global(*caller, "r1"), "true");
    ASSERT_TRUE(caller->lua->doString("callOnScripts('hit', nil, false, true, {'x'})").ok());
    // The caller's own name is appended to the exclusions it passed, here after 'x'.
    EXPECT_EQ(play->hscriptCalls.back(), "hit|[x,mods/scripts/a.lua]");
}

TEST_F(ScriptFunctionsTest, SetsReachTheCallerUnlessItExcludesItself) {
    auto a = script("mods/scripts/a.lua");
    auto b = script("mods/scripts/b.lua");
    // Unlike callOnLuas, setOnLuas includes the caller by default. The third argument leaves it
    // out, so 'mine' stays unset in b and reads as "null".
    ASSERT_TRUE(b->lua->doString("setOnLuas('shared', 5)\nsetOnLuas('mine', 6, true)").ok());
    EXPECT_EQ(global(*a, "shared"), "5");
    EXPECT_EQ(global(*b, "shared"), "5");
    EXPECT_EQ(global(*a, "mine"), "6");
    EXPECT_EQ(global(*b, "mine"), "null");
}

TEST_F(ScriptFunctionsTest, GlobalsOfOtherScripts) {
    auto b = script("mods/scripts/b.lua");
    auto s = script("n = getGlobalFromScript('scripts/b', 'numberText')\nt = getGlobalFromScript('scripts/b', 't')\n"
                    "m = getGlobalFromScript('scripts/none', 'x')\nsetGlobalFromScript('scripts/b', 'numberText', 1)");
    // The text '12' arrives as the number 12, so numeric text doesn't keep its type on the way
    // between scripts.
    EXPECT_EQ(s->lua->getGlobal("n"), hx::Dynamic(12.0));
    // Type 0 is LUA_TNIL: a table isn't handed over, and a script that isn't running gives nil as
    // well.
    EXPECT_EQ(s->lua->globalType("t"), 0);
    EXPECT_EQ(s->lua->globalType("m"), 0);
    EXPECT_EQ(global(*b, "numberText"), "1");
}

TEST_F(ScriptFunctionsTest, AFileStartedTwiceIsReachedAsTheFirstUnlessSetForAll) {
    auto first = script("mods/scripts/b.lua");
    // The forced add starts a second b.lua. callScript and removeLuaScript act on the first
    // instance, setGlobalFromScript on both. The later plain add is refused because the second
    // instance still runs.
    auto runner = script("luaDebugMode = true\naddLuaScript('scripts/b')\naddLuaScript('scripts/b', true)\n"
                         "callScript('scripts/b', 'hit')\nsetGlobalFromScript('scripts/b', 'both', 1)\n"
                         "removed = removeLuaScript('scripts/b')\nrunning = isRunning('scripts/b')\n"
                         "addLuaScript('scripts/b')\nlisted = #getRunningScripts()");
    // The removed script is closed but keeps its place, so the order is first, runner, second;
    // getRunningScripts counts 3 for the same reason.
    ASSERT_EQ(play->luaArray.size(), 3u);
    auto second = hx::Ref<VandroLua>(dynamic_cast<VandroLua*>(play->luaArray[2].get()));
    EXPECT_TRUE(first->closed);
    // Zero hits show that callScript stopped at the first instance.
    EXPECT_EQ(global(*second, "hits"), "0");
    EXPECT_EQ(global(*second, "both"), "1");
    EXPECT_EQ(global(*runner, "removed"), "true");
    EXPECT_EQ(global(*runner, "running"), "true");
    EXPECT_EQ(global(*runner, "listed"), "3");
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{
                                    "addLuaScript: The script \"mods/scripts/b.lua\" is already running!",
                                    "addLuaScript: The script \"mods/scripts/b.lua\" is already running!"}));
}

TEST_F(ScriptFunctionsTest, RemovingAndAddingReportTheirMisses) {
    auto runner = script("luaDebugMode = true\naddLuaScript('scripts/none')\n"
                         "a = removeLuaScript('scripts/none')\nb = removeLuaScript('scripts/b', true)");
    EXPECT_EQ(global(*runner, "a"), "false");
    EXPECT_EQ(global(*runner, "b"), "false");
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{"addLuaScript: Script doesn't exist!",
                                                          "removeLuaScript: Script scripts/none isn't running!",
                                                          "removeLuaScript: Script scripts/b isn't running!"}));
    // Each of the three messages is red: 0xFFFF0000 read as a signed int is -65536.
    EXPECT_EQ(play->debugColors, (std::vector<int32_t>(3, -65536)));
}

TEST_F(ScriptFunctionsTest, AScriptRemovingItselfFinishesItsCall) {
    auto a = script("mods/scripts/a.lua");
    // The function still has a line to run and a value to return after the removal, so the Lua
    // state may be freed only when the call has returned. Freeing it at once would pull the
    // running code away.
    ASSERT_TRUE(a->lua->doString("function onUpdate() removeLuaScript('scripts/a') after = 1 return 'went on' end").ok());
    EXPECT_EQ(a->call("onUpdate", {}), hx::Dynamic("went on"));
    EXPECT_TRUE(a->closed);
    EXPECT_FALSE(a->lua);
}

TEST_F(ScriptFunctionsTest, VariablesAreShared) {
    // Storing nil still creates the entry "n". getVar gives nil for it and for a name never set,
    // so the difference shows only in the play state's map.
    auto s = script("a = setVar('v', 3)\nb = getVar('v')\nsetVar('n', nil)\nc = getVar('n')\nd = getVar('none')");
    EXPECT_EQ(global(*s, "a"), "3");
    EXPECT_EQ(global(*s, "b"), "3");
    EXPECT_TRUE(play->variables->exists("n"));
    EXPECT_EQ(s->lua->globalType("c"), 0);
    EXPECT_EQ(s->lua->globalType("d"), 0);
}

TEST_F(ScriptFunctionsTest, AMissingChartLeavesTheSongPlaying) {
    // Set beforehand so that a change would show: a load that fails must raise its error before it
    // stops the running song.
    play->persistentUpdate = true;
    auto s = script("ok1, e1 = pcall(loadWebCrasher, 'no-such-song')\nok2, e2 = pcall(loadSong, '../x')");
    EXPECT_FALSE(s->lua->getGlobal("ok1").asBool());
    EXPECT_FALSE(s->lua->getGlobal("ok2").asBool());
    EXPECT_NE(global(*s, "e1").find("CALLBACK ERROR!"), std::string::npos);
    EXPECT_TRUE(play->persistentUpdate);
}

} // namespace
} // namespace lua_test
