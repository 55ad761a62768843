// The HScript host: where an instance comes from, how its calls report, what its preset gives
// a script, and how the play state's factory loads files.
#include "HScriptFixtures.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "flixel/util/FlxTimerManager.hpp"
#include "hx/Anon.hpp"
#include "kavrolua/CustomFlxColor.hpp"
#include "kavrolua/HScript.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "states/PlayState.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"
#include "tests/source/assets/AssetTree.hpp"

#include <gtest/gtest.h>

namespace {

using hscript_tests::FixtureLua;
using hscript_tests::FixturePlay;
using kavrolua::HScript;

// Unsigned, to match the colour field of Line. The engine's signed colours need a cast before they
// compare with it.
constexpr uint32_t RED = 0xFFFF0000;

// Swaps the fixtures in for the length of one test. song_ is read while the test object is built,
// before a test body can make a play state that changes SONG.
class HScriptHost : public testing::Test {
protected:
    void TearDown() override {
        // Checked after every test here: no host message may have been traced with ignoreCheck
        // set.
        EXPECT_EQ(FixtureLua::forcedTraces, 0);
        states::PlayState::SONG = song_;
    }
    hscript_tests::UseFixtures fixtures;

private:
    // A play state made here picks a chart.
    const hx::Ref<hx::Anon> song_ = states::PlayState::SONG;
};

TEST_F(HScriptHost, FileInstanceTakesOriginAndModFolderFromSlashPathsOnly) {
    assets_test::AssetTree tree;
    // Makes current the loaded mod and shared-mod an additional one. The other folder below is
    // neither, so a script inside it gets no modFolder.
    assets_test::AssetTree::useMods("current", {"shared-mod"});
    struct Case {
        const char* path;
        const char* modFolder; // null: none
    };
    // The last path names the current mod too, but its backslashes are not taken as separators, so
    // it ends up without a mod folder.
    const Case cases[] = {
        {"mods/current/scripts/a.hx", "current"},
        {"mods/shared-mod/scripts/b.hx", "shared-mod"},
        {"mods/other/scripts/c.hx", nullptr},
        {"mods\\current\\scripts\\d.hx", nullptr},
    };
    for (const Case& c : cases) {
        tree.write(c.path, "var x = 1;");
        auto s = hx::make<HScript>(hx::Dynamic(), hx::String(c.path));
        // The origin is kept exactly as given, backslashes included, whether or not a mod folder
        // was found.
        EXPECT_EQ(s->origin.str(), c.path);
        if (c.modFolder) EXPECT_EQ(s->modFolder.str(), c.modFolder) << c.path;
        else EXPECT_TRUE(s->modFolder.isNull()) << c.path;
        s->destroy();
    }
}

TEST_F(HScriptHost, TextInstanceOfALuaScriptTakesItsNames) {
    auto lua = FixtureLua::start("mods/m/scripts/host.lua");
    lua->modFolder = "m";
    // With a Lua parent the string is run as source text, and origin and modFolder are copied from
    // the parent instead of being worked out from a path.
    auto s = hx::make<HScript>(hx::Dynamic(lua), hx::String("var x = 1;"));
    EXPECT_EQ(s->origin.str(), "mods/m/scripts/host.lua");
    EXPECT_EQ(s->modFolder.str(), "m");
    EXPECT_EQ(s->parentLua, hx::Dynamic(lua));
    // destroy() drops the origin and the link to the parent. A later call does not crash but
    // returns a result with succeeded false.
    s->destroy();
    EXPECT_TRUE(s->origin.isNull());
    EXPECT_TRUE(s->parentLua.isNull());
    EXPECT_FALSE(s->call("x", {})->succeeded);
    lua->stop();
}

TEST_F(HScriptHost, ExecuteCodeReportsOnceAndLeavesTheScriptUsable) {
    auto play = hx::make<FixturePlay>();
    auto s = hx::make<HScript>(hx::Dynamic(), hx::String("function boom() { var o = null; return o.x; }\n"
                                                           "function fine(a) return a + 1;"));
    s->origin = "file.hx";

    // A null function name is a quiet no-op: no result and no trace.
    EXPECT_EQ(s->executeCode(hx::String(), {}), nullptr);
    EXPECT_TRUE(FixtureLua::traces.empty());

    // A named function that does not exist gives null too, but leaves one red trace that starts
    // with the origin.
    EXPECT_EQ(s->executeCode("missing", {}), nullptr);
    ASSERT_EQ(FixtureLua::traces.size(), 1u);
    EXPECT_EQ(FixtureLua::traces[0].text, "file.hx - No HScript function named: missing");
    EXPECT_EQ(FixtureLua::traces[0].color, RED);

    // An error inside a running function takes another way out: without a Lua parent it lands in
    // the play state's debug list, not in the traces.
    EXPECT_EQ(s->executeCode("boom", {}), nullptr);
    ASSERT_EQ(play->debug.size(), 1u);
    EXPECT_EQ(play->debug[0].text.rfind("file.hx - ", 0), 0u) << play->debug[0].text;
    EXPECT_NE(play->debug[0].text.find("Null Object Reference"), std::string::npos) << play->debug[0].text;

    // Arguments travel as one array wrapped in a Dynamic. Here 41 goes in and 42 comes back, which
    // also shows that the failures above left the script usable.
    auto args = hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(41)});
    auto ok = s->executeCode("fine", hx::Dynamic(args));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->returnValue, hx::Dynamic(42));

    // executeFunction hands back a failed result where executeCode gives null, and it reports
    // nothing itself: both lists still hold the one entry from before.
    auto missing = s->executeFunction("missing", {});
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->succeeded);
    EXPECT_EQ(FixtureLua::traces.size(), 1u);
    EXPECT_EQ(play->debug.size(), 1u);
    s->destroy();
}

TEST_F(HScriptHost, FailedCallOfALuaScriptsInstanceGoesToTheTrace) {
    auto lua = FixtureLua::start("host.lua");
    // The parent's last called function becomes part of the message, so the trace starts with
    // "host.lua: onUpdate - ". With a Lua parent the failure goes to the trace.
    lua->lastCalledFunction = "onUpdate";
    auto s = hx::make<HScript>(hx::Dynamic(lua), hx::String("function boom() throw 'bad';"));
    EXPECT_EQ(s->executeCode("boom", {}), nullptr);
    ASSERT_EQ(FixtureLua::traces.size(), 1u);
    EXPECT_EQ(FixtureLua::traces[0].text.rfind("host.lua: onUpdate - ", 0), 0u) << FixtureLua::traces[0].text;
    EXPECT_NE(FixtureLua::traces[0].text.find("bad"), std::string::npos);
    s->destroy();
    lua->stop();
}

TEST_F(HScriptHost, ASecondLoadKeepsTheInstanceAndReportsItsOwnError) {
    auto play = hx::make<FixturePlay>();
    auto lua = FixtureLua::start("host.lua");
    HScript::initHaxeModuleCode(hx::Dynamic(lua), "function first() return 1;");
    auto* instance = lua->hscript.get();
    // The second text runs inside the existing instance, so second() can call first() from the
    // earlier load and returns 1 + 1 = 2.
    HScript::initHaxeModuleCode(hx::Dynamic(lua), "function second() return first() + 1;");
    EXPECT_EQ(lua->hscript.get(), instance);
    EXPECT_EQ(lua->hscript->call("second", {})->returnValue, hx::Dynamic(2));

    // A text that fails to parse adds one loading error under the parent's name and leaves the
    // functions loaded before it callable.
    HScript::initHaxeModuleCode(hx::Dynamic(lua), "var broken = ;");
    ASSERT_EQ(play->debug.size(), 1u);
    EXPECT_EQ(play->debug[0].text.rfind("ERROR ON LOADING (host.lua): ", 0), 0u) << play->debug[0].text;
    EXPECT_TRUE(lua->hscript->call("second", {})->succeeded);

    // Asking for a module when one exists is harmless: the same instance stays in place.
    HScript::initHaxeModule(hx::Dynamic(lua));
    EXPECT_EQ(lua->hscript.get(), instance);
    lua->stop();
}

TEST_F(HScriptHost, TheFactoryLoadsFilesAndTheLiveRegistryFollowsThem) {
    assets_test::AssetTree tree;
    tree.write("mods/bad.hx", "function onCreate() {");
    tree.write("mods/good.hx", "function onCreate() return 1;");
    // A file that fails to parse still yields an object, never null, so the caller can read the
    // error and has to destroy it. After that its path is no longer live.
    hx::Ref<kavrolua::HScriptInterface> bad = kavrolua::HScriptInterface::create("mods/bad.hx");
    ASSERT_NE(bad, nullptr);
    EXPECT_FALSE(bad->parsingException.isNull());
    bad->destroy();
    EXPECT_FALSE(kavrolua::HScriptInterface::isLive("mods/bad.hx"));

    hx::Ref<kavrolua::HScriptInterface> good = kavrolua::HScriptInterface::create("mods/good.hx");
    EXPECT_TRUE(good->parsingException.isNull());
    EXPECT_EQ(good->origin.str(), "mods/good.hx");
    // The registry is keyed by the path given to create, and the entry lasts until destroy().
    EXPECT_TRUE(kavrolua::HScriptInterface::isLive("mods/good.hx"));
    EXPECT_TRUE(good->exists("onCreate"));
    good->destroy();
    EXPECT_FALSE(kavrolua::HScriptInterface::isLive("mods/good.hx"));
}

TEST_F(HScriptHost, ACallbackFailingInTheEngineIsReportedAsAFailingHook) {
    auto play = hx::make<FixturePlay>();
    assets_test::AssetTree tree;
    tree.write("mods/timer.hx", "import flixel.util.FlxTimer;\n"
                                "new FlxTimer().start(0.1, function(t) {\n"
                                "  throw 'boom'; });");
    hx::Ref<kavrolua::HScriptInterface> s = kavrolua::HScriptInterface::create("mods/timer.hx");
    ASSERT_TRUE(s->parsingException.isNull()) << s->parsingException.toString().str();
    // The timer is set to 0.1 s, so one step of 0.2 s is enough to fire it. The callback then runs
    // from the engine and not through call(), and its error must still be caught and reported.
    flixel::FlxTimer::globalManager->update(0.2);
    ASSERT_EQ(play->debug.size(), 1u);
    // The anonymous callback shows up as <function>, and 3 is the line of the throw in the script
    // text above.
    EXPECT_EQ(play->debug[0].text, "ERROR (<function>) - mods/timer.hx:3: boom");
    EXPECT_EQ(play->debug[0].color, RED);
    s->destroy();
}

TEST_F(HScriptHost, PresetGivesClassesFunctionsAndMarkers) {
    auto play = hx::make<FixturePlay>();
    auto s = hx::make<HScript>(hx::Dynamic(), hx::String(
        "function onBeat() return Function_Stop;\n"
        "function me() return this;\n"
        "setVar('shared', 5);\n"
        "debugPrint('hello');\n"
        "[FlxColor.RED == 0xFFFF0000, getVar('shared'), getVar('nothing'), removeVar('shared'), removeVar('shared'),\n"
        " getModSetting('tag'), Function_StopAll];"));
    ASSERT_TRUE(s->parsingException.isNull()) << s->parsingException.toString().str();
    // The value of the last expression becomes returnValue. The two removeVar calls differ because
    // the first one deletes shared and the second finds nothing, and getModSetting gives null
    // because this script has no mod folder.
    EXPECT_EQ(s->returnValue().toString().str(), "[true,5,null,true,false,null,##KAVROLUA_FUNCTIONSTOPALL]");
    EXPECT_EQ(s->call("onBeat", {})->returnValue, hx::Dynamic(kavrolua::LuaUtils::Function_Stop));
    EXPECT_EQ(s->call("me", {})->returnValue, hx::Dynamic(s));
    // debugPrint adds a white line first, then the getModSetting call adds a red one that explains
    // its null.
    ASSERT_EQ(play->debug.size(), 2u);
    EXPECT_EQ(play->debug[0].text, "hello");
    EXPECT_EQ(play->debug[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(play->debug[1].text,
              "getModSetting: Argument #2 is null and script is not inside a packed Mod folder!");
    EXPECT_EQ(play->debug[1].color, RED);

    // A named colour a script assigns is seen by the next script; fromString keeps the original.
    auto other = hx::make<HScript>(hx::Dynamic(), hx::String("FlxColor.RED = 0xFF00FF00; [FlxColor.RED, FlxColor.fromString('red')];"));
    auto next = hx::make<HScript>(hx::Dynamic(), hx::String("FlxColor.RED;"));
    // The colour is a static that outlives the test, so it is put back as soon as both scripts
    // have run. A failing ASSERT further down would leave the test early and skip a later reset.
    kavrolua::CustomFlxColor::RED = static_cast<int32_t>(0xFFFF0000);
    EXPECT_EQ(next->returnValue(), hx::Dynamic(static_cast<int32_t>(0xFF00FF00)));
    auto* seen = other->returnValue().as<hx::Array>();
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->get(0), hx::Dynamic(static_cast<int32_t>(0xFF00FF00)));
    EXPECT_EQ(seen->get(1), hx::Dynamic(static_cast<int32_t>(RED)));
    for (auto* x : {s.get(), other.get(), next.get()}) x->destroy();
}

TEST_F(HScriptHost, OnlyTheCurrentPlayStateLendsItsFields) {
    auto play = hx::make<FixturePlay>();
    // A name on this list is withheld from scripts even though the play state has such a field.
    play->instancesExclude.push_back("hiddenScore");
    // Constructing the play state is not enough to lend its fields. The harness makes it the
    // running state, and one frame is run before the script is built.
    testing_engine::SceneHarness scene{hx::Ref<flixel::FlxState>(play)};
    scene.run(1);
    auto s = hx::make<HScript>(hx::Dynamic(), hx::String(
        "function read() return songScore;\n"
        "function hidden() return hiddenScore;\n"
        "function behind() { addBehindGF(null); addBehindBF(null); addBehindDad(null); }\n"
        "function state() return game;\n"
        "function noFunctions() return addTextToDebug;"));
    EXPECT_EQ(s->call("read", {})->returnValue, hx::Dynamic(7));
    EXPECT_FALSE(s->call("hidden", {})->succeeded);
    // Only data fields are lent: naming a method of the play state as a plain value fails. The
    // addBehind calls still work and arrive in the order the script makes them.
    EXPECT_FALSE(s->call("noFunctions", {})->succeeded);
    EXPECT_TRUE(s->call("behind", {})->succeeded);
    EXPECT_EQ(play->behind, (std::vector<std::string>{"gf", "bf", "dad"}));
    EXPECT_EQ(s->call("state", {})->returnValue, hx::Dynamic(play));
    EXPECT_TRUE(s->exists("add") && s->exists("insert") && s->exists("remove"));
    s->destroy();
}

TEST_F(HScriptHost, VarsToBringAreTrimmedAndBroughtOnce) {
    auto extra = hx::make<hx::Anon>();
    extra->set(" padded ", hx::Dynamic(1));
    extra->set("plain", hx::Dynamic(2));
    auto s = hx::make<HScript>(hx::Dynamic(), hx::String("[padded, plain];"), hx::Dynamic(extra));
    // The script reads null for padded, as the value 1 was stored under the key with spaces, while
    // plain arrives as 2.
    EXPECT_EQ(s->returnValue().toString().str(), "[null,2]");
    // The reference is dropped once the variables have been handed over, so a later run does not
    // bring them again.
    EXPECT_TRUE(s->varsToBring.isNull());
    s->destroy();
}

} // namespace
