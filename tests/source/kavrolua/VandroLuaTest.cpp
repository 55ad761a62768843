/*
 * Exercises the life of a Lua script in its host: the table of core functions, the split between
 * shared and per-script callbacks, loading, calling, tracing and stopping. Creating a script also
 * runs its chunk, so native helpers go into VandroLua::customFunctions before the script is made.
 * Results come back through Lua globals, the play state's variables or its debugLines. The
 * script's lua member is null after a failed load or a stop, so globals have to be read before
 * that.
 */
#include "hx/StringTools.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "llua/Lua_helper.hpp"
#include "states/PlayState.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

#include <set>

namespace lua_test {
namespace {

using kavrolua::LuaUtils;
using kavrolua::VandroLua;

// Wraps a C++ body as a Dynamic function value, the form that customFunctions stores and Lua can
// call.
hx::Dynamic native(hx::NativeFunction::Body body) {
    return hx::Dynamic(hx::function(std::move(body)));
}

std::string text(const hx::Dynamic& v) {
    return v.toString().str();
}

// The two counts differ by one because noteTweenAngle is registered twice, at positions 32 and 37,
// and the set keeps a name once. Checking those positions and both ends pins the order of the
// table as well as its contents.
TEST(LuaFunctionTableTest, CoreTableHas132RegistrationsUnder131NamesWithEightLocal) {
    auto core = kavrolua::LuaFunctionTable::core();
    std::set<std::string> names, local;
    std::vector<size_t> angles;
    for (size_t i = 0; i < core.size(); ++i) {
        names.insert(core[i].name);
        if (core[i].local) local.insert(core[i].name);
        if (std::string(core[i].name) == "noteTweenAngle") angles.push_back(i);
        // Ties the two lists together: a name that is in the table but not reported as provided
        // fails here by name.
        EXPECT_TRUE(kavrolua::LuaFunctionTable::isProvided(core[i].name)) << core[i].name;
    }
    EXPECT_EQ(core.size(), 132u);
    EXPECT_EQ(names.size(), 131u);
    EXPECT_EQ(local, (std::set<std::string>{"setOnScripts", "setOnHScript", "setOnLuas", "callOnScripts",
                                            "callOnLuas", "callOnHScript", "getModSetting", "close"}));
    EXPECT_EQ(angles, (std::vector<size_t>{32, 37}));
    EXPECT_STREQ(core.front().name, "getRunningScripts");
    EXPECT_STREQ(core.back().name, "close");
}

TEST_F(LuaHostTest, CustomFunctionsComeFirstAndACoreNameReplacesThem) {
    // This entry shares its name with a core function. The core one wins: the line reaches
    // debugLines and b stays null, where the custom one would have returned "custom".
    VandroLua::customFunctions->set("debugPrint", native([](hx::Args) { return hx::Dynamic("custom"); }));
    VandroLua::customFunctions->set("answer", native([](hx::Args) { return hx::Dynamic(42); }));
    auto s = script("a = answer()\nb = debugPrint('shown')");
    EXPECT_EQ(text(s->lua->getGlobal("a")), "42");
    EXPECT_TRUE(s->lua->getGlobal("b").isNull());
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{"shown"}));
}

TEST_F(LuaHostTest, LocalNamesHoldNullGloballyAndLiveInEachScript) {
    auto a = script("x = 1");
    auto b = script("x = 2");
    // A local name is present in the shared table with a null value, while the working function
    // sits in the callbacks of each script. That is why exists and isNull are asked separately: a
    // missing key and a null entry mean different things here.
    const auto& globals = llua::Lua_helper::callbacks();
    ASSERT_TRUE(globals->exists("close"));
    EXPECT_TRUE(globals->get("close").isNull());
    EXPECT_TRUE(a->callbacks->get("close").isFunction());
    EXPECT_TRUE(b->callbacks->get("close").isFunction());
    // The two scripts must not share one close function, or closing could not tell which of them
    // is meant.
    EXPECT_FALSE(a->callbacks->get("close") == b->callbacks->get("close"));
    EXPECT_FALSE(a->callbacks->exists("debugPrint"));
    EXPECT_TRUE(globals->get("debugPrint").isFunction());
}

TEST_F(LuaHostTest, TheScriptIsListedBeforeItsChunkRuns) {
    // The list is measured from inside the chunk. A host that listed the script after running it
    // would give 0 here, although the list would look right once creation was over.
    VandroLua::customFunctions->set("count", native([this](hx::Args) { return hx::Dynamic(static_cast<int32_t>(play->luaArray.size())); }));
    auto s = script("seen = count()");
    EXPECT_EQ(text(s->lua->getGlobal("seen")), "1");
}

// The game's own play state keeps its scripts in a typed list, which reads as a copy: the script
// must still land in it, before its chunk runs, and get the play state's hooks.
TEST(LuaHostOnThePlayState, TheScriptJoinsTheTypedListAndGetsTheHooks) {
    // There is no fixture here, so the test connects Lua's callbacks to their handler itself and
    // sets up the play state by hand.
    llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
    auto play = hx::make<states::PlayState>();
    states::PlayState::instance = play.get();
    VandroLua::customFunctions->set(
        "count", native([&](hx::Args) { return hx::Dynamic(static_cast<int32_t>(play->luaArray.size())); }));
    // hits starts as nil, so "or 0" makes the first call store 1 and the second 2.
    auto s = hx::make<VandroLua>(hx::String("seen = count()\nfunction onUpdate(e) hits = (hits or 0) + 1 end"));
    ASSERT_EQ(play->luaArray.size(), 1u);
    EXPECT_EQ(play->luaArray[0].get(), s.get());
    EXPECT_EQ(text(s->lua->getGlobal("seen")), "1");
    const hx::Dynamic args[] = {hx::Dynamic(0.016)};
    play->callOnLuas("onUpdate", args);
    play->callOnLuas("onUpdate", args);
    EXPECT_EQ(text(s->lua->getGlobal("hits")), "2");
    s->stop();
    // customFunctions and the play state instance are static and outlive this test, while count
    // captures the local play by reference. Both must be cleared before play goes out of scope.
    VandroLua::customFunctions->clear();
    play->luaArray.clear();
    states::PlayState::instance = nullptr;
}

TEST_F(LuaHostTest, SourceTextRunsUnderTheNameUnknown) {
    const std::string source = "  function onCreate() created = true end\nfunction stopNow() close() end";
    hx::Ref<VandroLua> s;
    // Creation prints to standard output, so it has to happen inside the capture, with s declared
    // outside to keep the script.
    const std::string out = assets_test::stdoutOf([&] { s = script(source); });
    EXPECT_NE(out.find("lua file loaded succesfully:unknown\n"), std::string::npos) << out;
    EXPECT_EQ(s->creationName, "unknown");
    EXPECT_EQ(text(s->lua->getGlobal("scriptName")), source);
    // The Lua global keeps the source as given, with its two leading spaces, while the C++ field
    // holds the trimmed text.
    EXPECT_EQ(s->scriptName, hx::StringTools::trim(hx::String(source)));
    EXPECT_TRUE(s->lua->getGlobal("created").asBool());
    // The script closes itself from inside its own function; by the time call returns, the state
    // is gone and closed is set.
    const std::string closing = assets_test::stdoutOf([&] { s->call("stopNow", {}); });
    EXPECT_EQ(closing, "Closing script unknown\n");
    EXPECT_TRUE(s->closed);
    EXPECT_FALSE(s->lua);
}

TEST_F(LuaHostTest, ModFolderOnlyForTheCurrentOrAGlobalMod) {
    assets_test::AssetTree tree;
    for (const char* mod : {"MyMod", "Other", "Global"})
        tree.write(std::string("mods/") + mod + "/scripts/x.lua", "x = 1");
    // MyMod is the current mod and Global is enabled for all; Other exists on disk but is neither,
    // so its script loads without a mod folder.
    assets_test::AssetTree::useMods("MyMod", {"Global"});
    // A null folder marks a path that must leave modFolder null. The last row names the current
    // mod with backslashes and still gets none: the folder is found only with forward slashes.
    struct Case {
        const char* path;
        const char* folder;
    } cases[] = {
        {"mods/MyMod/scripts/x.lua", "MyMod"},
        {"mods/Global/scripts/x.lua", "Global"},
        {"mods/Other/scripts/x.lua", nullptr},
        {"mods\\MyMod\\scripts\\x.lua", nullptr},
    };
    for (const Case& c : cases) {
        auto s = script(c.path);
        if (c.folder) EXPECT_EQ(s->modFolder, c.folder) << c.path;
        else EXPECT_TRUE(s->modFolder.isNull()) << c.path;
    }
}

TEST_F(LuaHostTest, AFailedLoadDropsTheStateAndSkipsOnCreate) {
    // Leaves a trace that shows whether onCreate ran; it must stay absent in the cases below.
    VandroLua::customFunctions->set("mark", native([this](hx::Args) {
        play->variables->set("marked", true);
        return hx::Dynamic();
    }));
    assets_test::AssetTree tree;
    // Every report names the file: Lua's own texts by their position, other error values first.
    const struct {
        const char* source;
        // error('broken') gets its position from Lua, so the report reads "mods/failing.lua:2:
        // broken". Level 0 switches that off, and the host puts the file name in front instead. A
        // table or nil has no text to show and becomes "Runtime Error". The last source fails
        // while being parsed, so its chunk never starts.
        const char* report;
    } cases[] = {
        {"function onCreate() mark() end\nerror('broken')", "mods/failing.lua:2: broken\n"},
        {"function onCreate() mark() end\nerror({})", "mods/failing.lua: Runtime Error\n"},
        {"function onCreate() mark() end\nerror()", "mods/failing.lua: Runtime Error\n"},
        {"function onCreate() mark() end\nerror('bare', 0)", "mods/failing.lua: bare\n"},
        {"x = = 1", "mods/failing.lua:1: unexpected symbol near '='\n"},
    };
    for (const auto& c : cases) {
        tree.write("mods/failing.lua", c.source);
        std::string out;
        hx::Ref<VandroLua> s;
        out = assets_test::stdoutOf([&] { s = script("mods/failing.lua"); });
        EXPECT_EQ(out, c.report) << c.source;
        EXPECT_FALSE(s->lua) << c.source;
        // A failed load is not a close: the state is dropped, but closed stays false and the
        // script remains in the play state's list.
        EXPECT_FALSE(s->closed) << c.source;
        EXPECT_FALSE(play->variables->exists("marked")) << c.source;
        EXPECT_EQ(play->luaArray.back().get(), s.get()) << c.source;
        // With no state left, a call must answer Continue, so that going through the list stays
        // harmless for the caller.
        EXPECT_EQ(s->call("onCreate", {}), hx::Dynamic(LuaUtils::Function_Continue));
    }
}

TEST_F(LuaHostTest, CallAnswersTheFirstResultOrContinue) {
    // luaDebugMode is on so that errors inside calls reach debugLines. onBeatHit is a number on
    // purpose, to test a global that exists but cannot be called.
    auto s = script(R"(
luaDebugMode = true
onBeatHit = 5
function nothing() end
function none() return nil end
function no() return false end
function two() return 1, 2 end
function echo(a, b) return tostring(a) .. '/' .. tostring(b) end
function fail() error('  it broke  ') end
function failTable() error({}) end
function marker() return '##KAVROLUA_FUNCTIONSTOP' end
)");
    // An absent function, one that returns nothing and one that returns nil all give Continue
    // without a message. A false is passed on as false, and of two results the first counts: 1, 2
    // gives 1.0. An error also gives Continue but leaves a line, so the caller goes on either way.
    struct Case {
        const char* func;
        hx::Dynamic expected;
        const char* line;
    } cases[] = {
        {"missing", LuaUtils::Function_Continue, nullptr},
        {"onBeatHit", LuaUtils::Function_Continue, "ERROR (onBeatHit): attempt to call a number value"},
        {"nothing", LuaUtils::Function_Continue, nullptr},
        {"none", LuaUtils::Function_Continue, nullptr},
        {"no", false, nullptr},
        {"two", 1.0, nullptr},
        {"fail", LuaUtils::Function_Continue, nullptr},
        {"failTable", LuaUtils::Function_Continue, "ERROR (failTable): Runtime Error"},
        {"marker", LuaUtils::Function_Stop, nullptr},
    };
    for (const Case& c : cases) {
        // Lines are cleared for each case, so a message from one function cannot satisfy or spoil
        // the check of the next.
        play->debugLines.clear();
        EXPECT_EQ(s->call(c.func, {}), c.expected) << c.func;
        if (c.line) {
            EXPECT_EQ(play->debugLines, std::vector<std::string>{c.line}) << c.func;
        } else if (std::string(c.func) != "fail") {
            // fail is left out here because its message carries a script position; it is checked
            // piece by piece after the loop.
            EXPECT_TRUE(play->debugLines.empty()) << c.func;
        }
    }
    play->debugLines.clear();
    s->call("fail", {});
    ASSERT_EQ(play->debugLines.size(), 1u);
    EXPECT_NE(play->debugLines[0].find("ERROR (fail): "), std::string::npos);
    // "it broke" has 8 characters, so the comparison shows that the spaces after it were trimmed
    // from the end of the message.
    EXPECT_EQ(play->debugLines[0].substr(play->debugLines[0].size() - 8), "it broke");
    // A null Dynamic arrives in Lua as nil and still takes its place in the argument list.
    const hx::Dynamic args[] = {1.5, hx::Dynamic()};
    EXPECT_EQ(text(s->call("echo", args)), "1.5/nil");
    EXPECT_EQ(s->lastCalledFunction, "echo");
}

TEST_F(LuaHostTest, DebugSwitchesReadTrueOrTheTextTrue) {
    // true and the text 'true' both switch on; the number 1 does not, although Lua itself treats
    // it as true. A deprecation notice needs both switches: with true and false, "plain" shows and
    // "old" does not.
    struct Case {
        const char* debug;
        const char* warnings;
        bool plain, deprecated;
    } cases[] = {
        {"true", "true", true, true},        {"'true'", "true", true, true}, {"1", "true", false, false},
        {"true", "false", true, false},      {"true", "'true'", true, true}, {"false", "true", false, false},
    };
    for (const Case& c : cases) {
        play->debugLines.clear();
        // x does not exist in the script, yet after this call the traces below follow this
        // script's switches.
        script(std::string("luaDebugMode = ") + c.debug + "\nluaDeprecatedWarnings = " + c.warnings)->call("x", {});
        VandroLua::luaTrace("plain");
        VandroLua::luaTrace("old", false, true);
        // The second argument skips the switches, so this line is expected in every row.
        VandroLua::luaTrace("forced", true);
        std::vector<std::string> expected;
        if (c.plain) expected.push_back("plain");
        if (c.deprecated) expected.push_back("old");
        expected.push_back("forced");
        EXPECT_EQ(play->debugLines, expected) << c.debug << " " << c.warnings;
    }
}

TEST_F(LuaHostTest, TraceReadsTheSwitchesOfTheCallingScript) {
    hx::Ref<VandroLua> quiet;
    // quiet is captured by reference and still empty here. It is filled before loud runs, which is
    // when the function first uses it.
    VandroLua::customFunctions->set("callQuiet", native([&](hx::Args) { return quiet->call("f", {}); }));
    VandroLua::customFunctions->set("warn", native([](hx::Args) {
        VandroLua::luaTrace("warned");
        return hx::Dynamic();
    }));
    quiet = script("function f() end");
    auto loud = script("luaDebugMode = true\nfunction onUpdate() callQuiet() warn() end");
    loud->call("onUpdate", {});
    // The nested call leaves quiet as the last called script, with its debug mode off. The message
    // still shows because warn was called from loud; taking the switches from lastCalledScript
    // would have lost it.
    EXPECT_EQ(VandroLua::lastCalledScript, quiet);
    EXPECT_EQ(play->debugLines, std::vector<std::string>{"warned"});
}

TEST_F(LuaHostTest, CloseDuringACallFinishesItThenStops) {
    VandroLua::customFunctions->set("record", native([this](hx::Args a) {
        play->variables->set("after", a[0]);
        return hx::Dynamic();
    }));
    // close() comes first on purpose: the rest of the function still has to run and its result has
    // to reach the caller, so the state can go only after the outermost call has returned.
    auto s = script("function onUpdate() close() record(42) return 'done' end");
    EXPECT_EQ(text(s->call("onUpdate", {})), "done");
    EXPECT_EQ(text(play->variables->get("after")), "42");
    EXPECT_TRUE(s->closed);
    EXPECT_FALSE(s->lua);
    // Without this, the value from the first call would still be there and the last check could
    // not tell whether the function ran again.
    play->variables->clear();
    EXPECT_EQ(s->call("onUpdate", {}), hx::Dynamic(LuaUtils::Function_Continue));
    EXPECT_FALSE(play->variables->exists("after"));
}

TEST_F(LuaHostTest, StoppingAScriptUpTheChainWaitsForItsCode) {
    hx::Ref<VandroLua> outer, inner;
    // The chain is f in outer, callInner, g in inner, stopOuter. outer is therefore stopped while
    // its own f is still on the stack, and closing its state at that moment would pull it away
    // from running code.
    VandroLua::customFunctions->set("callInner", native([&](hx::Args) { return inner->call("g", {}); }));
    VandroLua::customFunctions->set("stopOuter", native([&](hx::Args) {
        outer->stop();
        return hx::Dynamic();
    }));
    VandroLua::customFunctions->set("record", native([this](hx::Args a) {
        play->variables->set("after", a[0]);
        return hx::Dynamic();
    }));
    inner = script("function g() stopOuter() return 1 end");
    outer = script("function f() local r = callInner() record(r) return r end");
    // f carries on after the stop: it receives 1 from g, records it and returns it. Only then is
    // outer closed, and inner is not touched.
    EXPECT_EQ(outer->call("f", {}), hx::Dynamic(1.0));
    EXPECT_EQ(text(play->variables->get("after")), "1");
    EXPECT_TRUE(outer->closed);
    EXPECT_FALSE(outer->lua);
    EXPECT_EQ(outer->call("f", {}), hx::Dynamic(LuaUtils::Function_Continue));
    EXPECT_FALSE(inner->closed);
}

TEST_F(LuaHostTest, RequireFindsNoNativeModule) {
    // An empty cpath gives require no place to look for native libraries, and pcall turns the
    // failure into false. ffi still loads because it is built into LuaJIT and needs no file.
    auto s = script("path = package.cpath\nok = pcall(require, 'socket.core')\nhasFfi = pcall(require, 'ffi')");
    EXPECT_EQ(text(s->lua->getGlobal("path")), "");
    EXPECT_FALSE(s->lua->getGlobal("ok").asBool());
    EXPECT_TRUE(s->lua->getGlobal("hasFfi").asBool());
}

TEST_F(LuaHostTest, GlobalsDescribeTheMarkersAndTheBuild) {
    // The script sets none of the globals checked below, so they show what the host provides and
    // its defaults: debug mode off, deprecation warnings on.
    auto s = script("x = 1");
    EXPECT_EQ(text(s->lua->getGlobal("Function_StopAll")), "##KAVROLUA_FUNCTIONSTOPALL");
    EXPECT_EQ(text(s->lua->getGlobal("buildTarget")), "windows");
    EXPECT_FALSE(s->lua->getGlobal("luaDebugMode").asBool());
    EXPECT_TRUE(s->lua->getGlobal("luaDeprecatedWarnings").asBool());
    EXPECT_EQ(text(s->lua->getGlobal("defaultOpponentStrumY3")), "0");
    EXPECT_EQ(text(s->lua->getGlobal("healthGainMult")), "1");
    EXPECT_EQ(text(s->lua->getGlobal("ratingName")), "");
}

TEST_F(LuaHostTest, DebugPrintAlwaysShowsInItsColour) {
    // No debug mode is set, yet the lines show: debugPrint does not depend on the switches. -65536
    // is opaque red and -1 is 0xFFFFFFFF, the white used when no colour is given. A call without
    // arguments prints an empty line.
    script("debugPrint('hello', 'red')\ndebugPrint(12)\ndebugPrint()");
    EXPECT_EQ(play->debugLines, (std::vector<std::string>{"hello", "12", ""}));
    EXPECT_EQ(play->debugColors, (std::vector<int32_t>{-65536, -1, -1}));
}

} // namespace
} // namespace lua_test
