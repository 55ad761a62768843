/*
 * Checks the path of a Lua call into a native function and back: how arguments and results are
 * converted, which function a name finds, which script a call belongs to and what a thrown error
 * turns into. Tests put functions in VandroLua::customFunctions before they create a script, then
 * read the outcome from Lua globals or from the play state's debug lines. The callback table and
 * lastCalledScript are shared by all scripts, so some tests run two scripts, or a foreign Lua
 * state, against them.
 */
#include "hx/Anon.hpp"
#include "hx/Exception.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "llua/Lua_helper.hpp"
#include "tests/source/kavrolua/ScriptFixture.hpp"

namespace lua_test {
namespace {

using kavrolua::VandroLua;

// Bodies that capture by reference use the test's locals, so they must not be called once the test
// has returned.
hx::Dynamic native(hx::NativeFunction::Body body) {
    return hx::Dynamic(hx::function(std::move(body)));
}

std::string globalText(VandroLua& s, const char* name) {
    return s.lua->getGlobal(name).toString().str();
}

TEST_F(LuaHostTest, ArgumentsArriveConvertedAndResultsGoBack) {
    std::vector<std::string> seen;
    // Notes the argument count and then each value, with an "f" after floats. The Lua number 3 is
    // written as "3f", which shows that it arrives as a float even without a fraction.
    VandroLua::customFunctions->set("probe", native([&](hx::Args a) {
        std::string line = std::to_string(a.size()) + ":";
        for (const hx::Dynamic& v : a)
            line += " " + v.toString().str() + (v.isFloat() ? "f" : "");
        seen.push_back(line);
        return a.empty() ? hx::Dynamic() : a[0];
    }));
    // select('#', ...) counts results, which tells a call that returns nothing from one that
    // returns nil. A null result must give 0 values, while false must come back as a value.
    auto s = script("n = select('#', probe())\nb = probe(false)\nv = probe(3, 'x', true, nil)");
    EXPECT_EQ(seen, (std::vector<std::string>{"0:", "1: false", "4: 3f x true null"}));
    EXPECT_EQ(globalText(*s, "n"), "0");
    EXPECT_EQ(globalText(*s, "b"), "false");
    EXPECT_EQ(globalText(*s, "v"), "3");
}

TEST_F(LuaHostTest, EachCallFindsTheFunctionRegisteredNow) {
    const auto& globals = llua::Lua_helper::callbacks();
    // The body replaces its own table entry while it runs. The first call still answers 1 and the
    // second finds the new function and answers 2, so the lookup has to happen at each call.
    VandroLua::customFunctions->set("probe", native([&](hx::Args) {
        globals->set("probe", native([](hx::Args) { return hx::Dynamic(2); }));
        return hx::Dynamic(1);
    }));
    auto s = script("a = probe()\nb = probe()");
    EXPECT_EQ(s->lua->getGlobal("a"), hx::Dynamic(1.0));
    EXPECT_EQ(s->lua->getGlobal("b"), hx::Dynamic(2.0));
    globals->remove("probe");
    // The name is still callable in Lua after its entry is gone, and such a call returns no values
    // instead of raising an error.
    ASSERT_TRUE(s->lua->doString("n = select('#', probe())").ok());
    EXPECT_EQ(s->lua->getGlobal("n"), hx::Dynamic(0.0));
}

TEST_F(LuaHostTest, ALocalNameReachesTheCallingScriptAfterAnotherRan) {
    hx::Ref<VandroLua> other;
    VandroLua::customFunctions->set("callOther", native([&](hx::Args) { return other->call("f", {}); }));
    other = script("function f() end");
    // callOther() runs the other script in the middle of onUpdate, which leaves lastCalledScript
    // pointing at it. close() must still act on the script that called it.
    auto caller = script("function onUpdate() callOther() close() end");
    caller->call("onUpdate", {});
    EXPECT_EQ(VandroLua::lastCalledScript, other);
    EXPECT_TRUE(caller->closed);
    EXPECT_FALSE(other->closed);
}

TEST_F(LuaHostTest, ALocalNameFromAForeignStateFindsNothing) {
    script("x = 1"); // registers close locally, so its global entry is null
    auto foreign = llua::State::open();
    llua::Lua_helper::add_callback(foreign->raw(), "close", hx::Dynamic());
    // No script belongs to this state and the shared entry is null, so the call has nothing to
    // run: it returns no values and reports nothing.
    ASSERT_TRUE(foreign->doString("n = select('#', close())").ok());
    EXPECT_EQ(foreign->getGlobal("n"), hx::Dynamic(0.0));
    EXPECT_TRUE(play->debugLines.empty());
}

TEST_F(LuaHostTest, AThrownErrorBecomesALuaErrorVerbatim) {
    VandroLua::customFunctions->set("boom", native([](hx::Args a) -> hx::Dynamic {
        // The percent signs would be altered or misread if the message were ever used as a format
        // string.
        if (a.empty()) hx::throwValue("50% done %s %d");
        auto record = hx::make<hx::Anon>();
        record->set("message", "from the record");
        hx::throwValue(hx::Dynamic(record));
    }));
    // The line breaks matter: each boom() sits on its own line of the chunk, and the checks look
    // for ":1:", ":2:" and ":3:" before the message.
    auto s = script("ok, plain = pcall(function() boom() end)\nok2, withMessage = pcall(function() boom(1) end)\nfunction onUpdate() boom() end");
    EXPECT_FALSE(s->lua->getGlobal("ok").asBool());
    const std::string plain = globalText(*s, "plain");
    EXPECT_NE(plain.find(":1: CALLBACK ERROR! 50% done %s %d"), std::string::npos) << plain;
    EXPECT_NE(globalText(*s, "withMessage").find(":2: CALLBACK ERROR! from the record"), std::string::npos);

    // Switched on before the call, so that the error from onUpdate reaches the play state's debug
    // lines.
    s->set("luaDebugMode", true);
    s->call("onUpdate", {});
    ASSERT_EQ(play->debugLines.size(), 1u);
    EXPECT_EQ(play->debugLines[0].rfind("ERROR (onUpdate): [string", 0), 0u) << play->debugLines[0];
    EXPECT_NE(play->debugLines[0].find(":3: CALLBACK ERROR! 50% done %s %d"), std::string::npos);
}

TEST_F(LuaHostTest, WithErrorsKeptFromLuaTheCallStillAnswersContinue) {
    llua::Lua_helper::sendErrorsToLua = false;
    VandroLua::customFunctions->set("boom", native([](hx::Args) -> hx::Dynamic { hx::throwValue("kept"); }));
    auto s = script("function onUpdate() boom() return 1 end");
    // The script would return 1 after boom(), but the kept error ends the call and
    // Function_Continue is the answer.
    EXPECT_EQ(s->call("onUpdate", {}), hx::Dynamic(kavrolua::LuaUtils::Function_Continue));
    EXPECT_FALSE(s->closed);
}

} // namespace
} // namespace lua_test
