// Lua and HScript reaching each other: Lua runs Haxe code and calls its functions, imports
// classes for every HScript script; HScript gives Lua scripts functions. Refused classes stay
// out from every entry point.
#include "HScriptFixtures.hpp"
#include "kavrolua/HScript.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/VandroLua.hpp"
#include "llua/Lua_helper.hpp"

#include <gtest/gtest.h>

namespace {

using hscript_tests::FixtureLua;
using hscript_tests::FixturePlay;
using kavrolua::HScript;

// Each test gets fresh fixtures and a play state, and on the way out confirms that no forced trace
// was made.
class HScriptBridge : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(FixtureLua::forcedTraces, 0); }
    hscript_tests::UseFixtures fixtures;
    hx::Ref<FixturePlay> play = hx::make<FixturePlay>();
};

// Matches the start of a line together with the error colour, so the same text in another colour
// does not count.
bool traced(const std::string& prefix) {
    for (const auto& line : FixtureLua::traces)
        if (line.text.rfind(prefix, 0) == 0 && line.color == 0xFFFF0000) return true;
    return false;
}

// The value of the last expression is the result, and the Haxe instance lives on between calls:
// 'twice' from the first call is still defined in the second, giving 8.
TEST_F(HScriptBridge, RunHaxeCodeGivesPlainValuesAndKeepsItsFunctions) {
    auto lua = FixtureLua::start("bridge.lua");
    EXPECT_EQ(lua->run("return runHaxeCode('function twice(x) return x * 2; 20 + 1;')"), hx::Dynamic(21));
    EXPECT_EQ(lua->run("return runHaxeCode('twice(4);')"), hx::Dynamic(8));
    EXPECT_EQ(lua->run("return runHaxeCode('function add(a, b) return a + b;', nil, 'add', {2, 3})"), hx::Dynamic(5));
    // The Haxe array arrives as a Lua table counted from 1, so [2] picks its second element.
    EXPECT_EQ(lua->run("return runHaxeCode('function list() return [1, 2];', nil, 'list')[2]"), hx::Dynamic(2));
    // A record is no plain value: nil.
    EXPECT_EQ(lua->run("return runHaxeCode('function rec() return {x: 1};', nil, 'rec')"), hx::Dynamic());
    // A missing function is reported, and the code's own value comes back.
    EXPECT_EQ(lua->run("return runHaxeCode('5;', nil, 'nope')"), hx::Dynamic(5));
    EXPECT_TRUE(traced("bridge.lua - No HScript function named: nope"));
    // Names the creator brings.
    EXPECT_EQ(lua->run("return runHaxeCode('given;', {given = 3})"), hx::Dynamic());
    EXPECT_EQ(lua->hscript->exists("given"), false); // brought only when the instance is made
    lua->stop();

    auto fresh = FixtureLua::start("fresh.lua");
    // This Lua script has no instance yet, so the call makes one and the names passed along reach
    // it, unlike in the check above.
    EXPECT_EQ(fresh->run("return runHaxeCode('given;', {given = 3})"), hx::Dynamic(3));
    fresh->stop();
}

// Unlike runHaxeCode, this call hands a record through, so Lua can read its field x. A call before
// there is an instance is a Lua error, whereas an unknown function in an existing one gives nil
// and a trace.
TEST_F(HScriptBridge, RunHaxeFunctionGivesAnyValueAndReportsAFailure) {
    auto lua = FixtureLua::start("bridge.lua");
    EXPECT_NE(lua->run("return runHaxeFunction('f')").toString().str().find("lua error"), std::string::npos)
        << "no instance yet: a Lua error";
    lua->run("runHaxeCode('function f() return {x: 1};')");
    EXPECT_EQ(lua->run("return runHaxeFunction('f').x"), hx::Dynamic(1));
    EXPECT_EQ(lua->run("return runHaxeFunction('gone')"), hx::Dynamic());
    EXPECT_TRUE(traced("ERROR (bridge.lua: gone) - "));
    lua->stop();
}

TEST_F(HScriptBridge, AddHaxeLibraryFromLuaReachesLiveAndLaterScripts) {
    // Made before the import, and its first call fails because FlxObject is still unknown. The
    // same function succeeds later without the script being reloaded.
    auto live = hx::make<HScript>(hx::Dynamic(), hx::String("function get() return FlxObject;"));
    EXPECT_FALSE(live->call("get", {})->succeeded);
    auto lua = FixtureLua::start("bridge.lua");
    // Creates the Lua script's own instance ahead of the imports, so it too is tested as one that
    // was already running.
    lua->run("runHaxeCode('1;')");
    lua->run("addHaxeLibrary('FlxObject', 'flixel') addHaxeLibrary('SpriteAlignment', 'backend')");
    const hx::Dynamic flxObject(static_cast<hx::Object*>(hx::Class::resolve("flixel.FlxObject")));
    EXPECT_EQ(live->call("get", {})->returnValue, flxObject);
    EXPECT_EQ(lua->run("return runHaxeCode('Std.string(SpriteAlignment.MIDDLE);')"), hx::Dynamic("SpriteAlignment.MIDDLE"));
    auto later = hx::make<HScript>(hx::Dynamic(), hx::String("FlxObject;"));
    EXPECT_EQ(later->returnValue(), flxObject);
    for (auto* s : {live.get(), later.get()}) s->destroy();
    lua->stop();
}

// Tries the refused classes by import from Lua, by addHaxeLibrary and an import statement in
// HScript, and by Type.resolveClass.
TEST_F(HScriptBridge, RefusedClassesAreUnknownFromEveryEntryPoint) {
    auto lua = FixtureLua::start("bridge.lua");
    lua->run("addHaxeLibrary('File', 'sys.io') addHaxeLibrary('FileSystem', 'sys')");
    // The import sits inside a function so that its failure shows up in the later call and does
    // not stop the rest of the script.
    auto s = hx::make<HScript>(hx::Dynamic(), hx::String(
        "addHaxeLibrary('Process', 'sys.io');\n"
        "function imported() { import sys.io.File as F; return F; }\n"
        "[Process, Type.resolveClass('sys.io.File'), Type.resolveClass('sys.FileSystem'), Type.resolveClass('Sys'),\n"
        " Type.resolveClass('flixel.FlxObject') != null];"));
    // If the script did not parse, the nulls expected below would say nothing about refusal.
    ASSERT_TRUE(s->parsingException.isNull()) << s->parsingException.toString().str();
    // The closing true shows that resolveClass still finds a permitted class, so the four nulls
    // are refusals and not a lookup that fails for everything.
    EXPECT_EQ(s->returnValue().toString().str(), "[null,null,null,null,true]");
    EXPECT_FALSE(s->exists("File"));
    EXPECT_FALSE(s->exists("FileSystem"));
    EXPECT_FALSE(s->call("imported", {})->succeeded);
    s->destroy();
    lua->stop();
}

// One script is started before the callback is created and one after, so both the direct
// registration and the one at start are covered.
TEST_F(HScriptBridge, CreateGlobalCallbackReachesRunningAndLaterLuaScripts) {
    auto running = FixtureLua::start("running.lua");
    auto s = hx::make<HScript>(hx::Dynamic(), hx::String("createGlobalCallback('shout', function(x) return x + '!');"));
    EXPECT_EQ(running->run("return shout('hi')"), hx::Dynamic("hi!"));
    auto later = FixtureLua::start("later.lua");
    EXPECT_EQ(later->run("return shout('yo')"), hx::Dynamic("yo!"));
    s->destroy();
    running->stop();
    later->stop();
    // The callback table is shared beyond this test, and an entry left here would be given to Lua
    // scripts started by later tests.
    llua::Lua_helper::callbacks()->remove("shout");
}

TEST_F(HScriptBridge, CreateCallbackNeedsALuaScript) {
    auto target = FixtureLua::start("target.lua");
    auto other = FixtureLua::start("other.lua");
    // This HScript was made without a parent Lua script and names no target, so there is nowhere
    // to register: the call is reported and nothing enters the global table.
    auto s = hx::make<HScript>(hx::Dynamic(), hx::String("createCallback('solo', function() return 1);"));
    EXPECT_TRUE(traced("createCallback (solo): 3rd argument is null"));
    EXPECT_FALSE(llua::Lua_helper::callbacks()->exists("solo"));

    // The Lua script is handed over as a variable, so the Haxe code can pass it as the third
    // argument.
    s->set("target", hx::Dynamic(target));
    s->doString("createCallback('mine', function() return 3, target);");
    EXPECT_EQ(target->run("return mine()"), hx::Dynamic(3));
    // A callback aimed at one script stays there; the other one sees nil.
    EXPECT_EQ(other->run("return mine"), hx::Dynamic());

    // A Lua script's own instance registers on that script.
    EXPECT_EQ(other->run("runHaxeCode(\"createCallback('own', function() return 4);\") return own()"), hx::Dynamic(4));
    s->destroy();
    target->stop();
    other->stop();
}

} // namespace

namespace {

// The Lua host's own scripts get the bridge from their function table.
TEST(HScriptWithTheLuaHost, ALuaScriptRunsHaxeCodeInItsOwnInstance) {
    // Lua calls into host functions go through this dispatcher, so it is set before a script runs.
    llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
    auto play = hx::make<hscript_tests::FixturePlay>();
    auto lua = hx::make<kavrolua::VandroLua>(hx::String("function f() return runHaxeCode('function g() return 6; g() * 7;') end\n"
                                                        "function h() return runHaxeFunction('g') end"));
    // g gives 6, and 6 * 7 makes 42. The next call finds g again, because both Lua functions work
    // on one Haxe instance.
    EXPECT_EQ(lua->call("f", {}), hx::Dynamic(42));
    EXPECT_EQ(lua->call("h", {}), hx::Dynamic(6));
    ASSERT_NE(lua->hscript, nullptr);
    auto* instance = dynamic_cast<HScript*>(lua->hscript.get());
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->parentLua, hx::Dynamic(lua));
    // Stopping the Lua script also drops its Haxe instance, so lua->hscript must not be relied on
    // afterwards.
    lua->stop();
    EXPECT_EQ(lua->hscript, nullptr);
}

} // namespace
