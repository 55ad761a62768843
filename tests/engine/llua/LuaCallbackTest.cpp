/*
 * Registers C++ functions as Lua globals and checks the whole trip: arguments in, result out, and
 * what becomes of a C++ throw on the way. The tests register through the fixture's add() or
 * Lua_helper, run Lua chunks against the fixture's state, then read back globals, the dispatched
 * names or the Outcome. The callback map and the sendErrorsToLua flag are static members of
 * Lua_helper, so they are not tied to one state.
 */
#include "LuaFixture.hpp"

#include "hx/Class.hpp"
#include "hx/Exception.hpp"

#include <stdexcept>

namespace llua::test {
namespace {

class LuaCallback : public LuaTest {};

TEST_F(LuaCallback, DispatcherGetsTheNameAndTheArguments) {
    std::string seen;
    add("probe", [&](hx::Args a) {
        for (const hx::Dynamic& x : a)
            seen += (seen.empty() ? "" : ", ") + describe(x);
        return hx::Dynamic("answer");
    });
    expectRuns("r = probe(1, 'two', {3}, nil, true)");
    EXPECT_EQ(dispatched, std::vector<std::string>{"probe"});
    // Numbers arrive as floats, and the nil in the middle keeps its place as null instead of
    // shortening the list.
    EXPECT_EQ(seen, "f:1, s:two, [f:3], null, true");
    EXPECT_EQ(state->getGlobal("r"), hx::Dynamic("answer"));
}

// select('#', ...) counts returned values, which tells a call that returns nothing from one that
// returns nil; a plain comparison with nil could not.
TEST_F(LuaCallback, NullResultGivesNoValueAndFalseGivesOne) {
    add("none", [](hx::Args) { return hx::Dynamic(); });
    add("no", [](hx::Args) { return hx::Dynamic(false); });
    expectRuns("assert(select('#', none()) == 0)");
    expectRuns("assert(select('#', no()) == 1 and no() == false)");
}

// The second registration goes through the other state, yet f() gives 2 in both: a name has one
// current function, whichever state it was added through.
TEST_F(LuaCallback, NewestRegistrationWinsInEveryState) {
    hx::Ref<State> other = State::open();
    add("f", [](hx::Args) { return hx::Dynamic(1); });
    Lua_helper::add_callback(other->raw(), "f", hx::Dynamic(hx::function([](hx::Args) { return hx::Dynamic(2); })));
    expectRuns("assert(f() == 2)");
    EXPECT_TRUE(other->doString("assert(f() == 2)").ok());
}

// The name is in the map with a null value, so a lookup has to use exists() to tell it from an
// absent name. The call is still dispatched and returns no values.
TEST_F(LuaCallback, NullEntryStillReachesTheDispatcher) {
    Lua_helper::add_callback(state->raw(), "mine", hx::Dynamic());
    EXPECT_TRUE(Lua_helper::callbacks()->exists("mine"));
    expectRuns("assert(select('#', mine(1)) == 0)");
    EXPECT_EQ(dispatched, std::vector<std::string>{"mine"});
}

TEST_F(LuaCallback, RemovedNameIsGone) {
    add("gone", [](hx::Args) { return hx::Dynamic(1); });
    Lua_helper::remove_callback(state->raw(), "gone");
    EXPECT_FALSE(Lua_helper::callbacks()->exists("gone"));
    expectRuns("assert(gone == nil)");
}

// The callback is called from the coroutine's own Lua thread, before and after a yield: twice(2)
// yields 4, and the resumed body returns twice(3), 6.
TEST_F(LuaCallback, ReachableFromACoroutine) {
    add("twice", [](hx::Args a) { return hx::Dynamic(a[0].asFloat() * 2); });
    expectRuns("local co = coroutine.wrap(function() coroutine.yield(twice(2)) return twice(3) end)\n"
               "assert(co() == 4 and co() == 6)");
}

// One way to throw and the text expected after the error prefix. The raise lambdas capture
// nothing, so they convert to a plain function pointer.
struct ThrowCase {
    const char* name;
    void (*raise)();
    std::string message;
};

// Whatever a callback throws arrives as a Lua error with the caller's position, its text
// taken verbatim: format directives in it stay as they are.
TEST_F(LuaCallback, ThrowsBecomeLuaErrorsCatchableWithPcall) {
    const ThrowCase cases[] = {
        {"script text", [] { hx::throwValue("boom %s %d %%"); }, "boom %s %d %%"},
        {"record with message",
         [] {
             hx::throwValue(hx::Ref<hx::Anon>(new hx::Anon({{"message", "from record"}})));
         },
         "from record"},
        {"runtime error", [] { throw std::runtime_error("native %n"); }, "native %n"},
        {"foreign value", [] { throw 42; }, "Unknown Error"},
    };
    for (const ThrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Copied so that the registered callback does not refer to the loop's case. Each round
        // registers "fail" again, replacing the previous round's function.
        auto raise = c.raise;
        add("fail", [raise](hx::Args) -> hx::Dynamic {
            raise();
            return {};
        });
        // The line break puts the call on the chunk's second line, which is why the expected
        // position is test:2.
        expectRuns("ok, err = pcall(function()\n fail('x') end)");
        EXPECT_EQ(state->getGlobal("ok"), hx::Dynamic(false));
        EXPECT_EQ(state->getGlobal("err"), hx::Dynamic("test:2: CALLBACK ERROR! " + c.message));
    }
    // The state goes on working after all of them.
    expectRuns("assert(1 + 1 == 2)");
}

TEST_F(LuaCallback, UncaughtThrowFailsTheProtectedCall) {
    add("fail", [](hx::Args) -> hx::Dynamic { hx::throwValue("deep"); });
    expectRuns("function f() fail() end");
    Outcome out = state->call("f", {});
    EXPECT_EQ(out.kind, Outcome::Kind::Failed);
    EXPECT_EQ(out.message(), "test:1: CALLBACK ERROR! deep");
}

TEST_F(LuaCallback, FlagAndMapAreReachableByName) {
    hx::Class* helper = hx::Class::resolve("llua.Lua_helper");
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->getField("sendErrorsToLua", true), hx::Dynamic(true));
    helper->setField("sendErrorsToLua", false, true);
    EXPECT_FALSE(Lua_helper::sendErrorsToLua);
    EXPECT_EQ(helper->getField("callbacks", true).asObject(), Lua_helper::callbacks().get());
}

// With the flag off, a throw that no Lua code catches leaves run() as an hx::Exception instead of
// a failed Outcome, and its text is also printed to stdout, which is captured to check it.
TEST_F(LuaCallback, WithErrorsKeptOutOfLuaTheThrowReachesTheCaller) {
    Lua_helper::sendErrorsToLua = false;
    add("fail", [](hx::Args) -> hx::Dynamic { hx::throwValue("kept"); });
    testing::internal::CaptureStdout();
    try {
        run("fail()");
        // Reached only if run() returns normally.
        ADD_FAILURE() << "no throw";
    } catch (const hx::Exception& e) {
        EXPECT_STREQ(e.what(), "kept");
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "kept\n");

    // Lua code that catches it itself goes on; nothing is thrown later.
    testing::internal::CaptureStdout();
    expectRuns("assert(not pcall(fail))");
    testing::internal::GetCapturedStdout();
    // An ordinary Lua error after the caught throw must come back as its own Outcome; a leftover
    // exception from the pcall above would surface here instead.
    Outcome out = run("error('plain')");
    EXPECT_EQ(out.message(), "test:1: plain");
}

} // namespace
} // namespace llua::test
