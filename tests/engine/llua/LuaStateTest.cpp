/*
 * Runs chunks, files and global calls against a fresh state and checks the Outcome each gives: its
 * kind, its status, and a message taken from the error or from the status text. Values set by one
 * chunk stay in the state's globals for the calls and reads that follow. The last case closes the
 * state from inside nested calls.
 */
#include "LuaFixture.hpp"

#include <filesystem>
#include <fstream>

namespace llua::test {
namespace {

class LuaState : public LuaTest {};

TEST_F(LuaState, EveryStandardLibraryIsOpen) {
    expectRuns("assert(io and os and debug and package and bit and jit and string and table and math and coroutine)\n"
               "assert(require('ffi').C)");
}

// `textual` tells whether the error value had a text of its own: a string or a number does, a
// table or nil does not.
struct FailureCase {
    const char* chunk;
    int status;
    bool textual;
    std::string message;
};

TEST_F(LuaState, FailuresGiveTheTrimmedTextOrTheStatusText) {
    // Level 0 keeps Lua from adding the position, so the spaced case shows the trimming alone. An
    // empty string counts as textual, yet its message still falls back to the status text. Status
    // 2 is Lua's runtime error and 3 its syntax error.
    const FailureCase cases[] = {
        {"error('boom')", 2, true, "test:1: boom"},
        {"error('  spaced \\n', 0)", 2, true, "spaced"},
        {"error(12, 0)", 2, true, "12"},
        {"error({})", 2, false, "Runtime Error"},
        {"error()", 2, false, "Runtime Error"},
        {"error('', 0)", 2, true, "Runtime Error"},
        {"x = = 1", 3, true, "test:1: unexpected symbol near '='"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.chunk);
        Outcome out = run(c.chunk);
        EXPECT_EQ(out.kind, Outcome::Kind::Failed);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.textual, c.textual);
        EXPECT_EQ(out.message(), c.message);
    }
}

TEST_F(LuaState, StatusAndTypeTexts) {
    EXPECT_EQ(statusText(4), "Memory Allocation Error");
    EXPECT_EQ(statusText(5), "Critical Error");
    EXPECT_EQ(statusText(3), "Unknown Error");
    // The codes are those of lua_type: -1 is no value, and light userdata (2), userdata (7) and
    // threads (8) share "unknown".
    const std::pair<int, const char*> types[] = {{-1, "nil"},    {0, "nil"},    {1, "boolean"}, {2, "unknown"},
                                                 {3, "number"},  {4, "string"}, {5, "table"},   {6, "function"},
                                                 {7, "unknown"}, {8, "unknown"}};
    for (auto [code, name] : types)
        EXPECT_EQ(typeName(code), name) << code;
}

TEST_F(LuaState, CallingGlobals) {
    // `add` returns a second value to show that the Outcome carries the first one.
    expectRuns("function add(a, b) return a + b, 0 end function nothing() end five = 5");
    Outcome sum = state->call("add", std::vector<hx::Dynamic>{2, 3});
    EXPECT_TRUE(sum.ok());
    EXPECT_EQ(describe(sum.value), "f:5");
    EXPECT_TRUE(state->call("nothing", {}).value.isNull());
    // An absent global and one that holds a non-function are told apart: Missing for the first,
    // NotCallable with Lua's own wording for the second.
    EXPECT_EQ(state->call("absent", {}).kind, Outcome::Kind::Missing);
    Outcome five = state->call("five", {});
    EXPECT_EQ(five.kind, Outcome::Kind::NotCallable);
    EXPECT_EQ(five.message(), "attempt to call a number value");
    EXPECT_EQ(state->globalType("five"), 3);
}

TEST_F(LuaState, ScalarGlobals) {
    expectRuns("n = '12' s = 'abc' b = true t = {}");
    // A string that reads as a number arrives as a number: '12' becomes the Float 12, while 'abc'
    // stays a string.
    EXPECT_EQ(describe(state->getGlobalScalar("n")), "f:12");
    EXPECT_EQ(describe(state->getGlobalScalar("s")), "s:abc");
    EXPECT_EQ(describe(state->getGlobalScalar("b")), "true");
    EXPECT_TRUE(state->getGlobalScalar("t").isNull());
    EXPECT_TRUE(state->getGlobalScalar("absent").isNull());
}

TEST_F(LuaState, FilesLoadUnderTheirPath) {
    auto path = std::filesystem::temp_directory_path() / "llua_state_test.lua";
    // The unnamed stream closes at the end of this statement, so the file is complete before
    // doFile reads it. Its first line takes effect even though the second fails.
    std::ofstream(path) << "loaded = true\nerror('line two')\n";
    Outcome out = state->doFile(path.string());
    EXPECT_EQ(out.message(), path.string() + ":2: line two");
    EXPECT_EQ(state->getGlobal("loaded"), hx::Dynamic(true));
    std::filesystem::remove(path);

    Outcome missing = state->doFile(path.string());
    EXPECT_EQ(missing.kind, Outcome::Kind::Failed);
    EXPECT_TRUE(missing.textual);
    EXPECT_EQ(missing.text.rfind("cannot open", 0), 0u) << missing.text;
}

// A close asked for while Lua runs waits until the outermost call is back.
TEST_F(LuaState, CloseDuringACallWaitsForItToReturn) {
    // Starts true so that the check below fails if `shut` is never reached.
    bool openInside = true;
    add("shut", [&](hx::Args) {
        state->close();
        openInside = state->isOpen();
        return hx::Dynamic();
    });
    add("callBack", [&](hx::Args) { return state->call("inner", {}).value; });
    hx::Dynamic noted;
    add("note", [&](hx::Args a) {
        noted = a[0];
        return hx::Dynamic();
    });
    expectRuns("function inner() shut() return 'inner' end");
    // The calls nest as chunk, callBack, inner, shut. isOpen turns false at once inside `shut`,
    // but `inner` still returns its string and `note` still runs; raw() is null once the chunk is
    // back.
    expectRuns("local r = callBack() note(r)");
    EXPECT_FALSE(openInside);
    EXPECT_EQ(noted, hx::Dynamic("inner"));
    EXPECT_FALSE(state->isOpen());
    EXPECT_EQ(state->raw(), nullptr);
    EXPECT_EQ(run("x = 1").kind, Outcome::Kind::Missing);
}

} // namespace
} // namespace llua::test
