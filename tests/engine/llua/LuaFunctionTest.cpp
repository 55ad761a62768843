/*
 * Hands Lua functions to C++ and uses them from there: a script passes one to `keep`, which stores
 * it in `kept`, and the test then calls it with hx::call or sends it back through `give`. A chunk
 * that calls `keep` therefore has to run before `kept` is used.
 */
#include "LuaFixture.hpp"

#include "hx/Exception.hpp"

namespace llua::test {
namespace {

class LuaFunctionRef : public LuaTest {
protected:
    void SetUp() override {
        LuaTest::SetUp();
        add("keep", [this](hx::Args a) {
            kept = a[0];
            return hx::Dynamic();
        });
        add("give", [this](hx::Args) { return kept; });
    }
    // As a member of the derived class it is destroyed before the base's `state`.
    hx::Dynamic kept;
};

TEST_F(LuaFunctionRef, CallableFromCppWithArgumentsAndResult) {
    expectRuns("keep(function(a, b) return a + b, 'dropped' end)");
    ASSERT_TRUE(kept.isFunction());
    // The sum comes back as a Float although two Ints went in, and the second return value is
    // lost.
    EXPECT_EQ(describe(hx::call(kept, std::vector<hx::Dynamic>{2, 3})), "f:5");
}

TEST_F(LuaFunctionRef, ErrorInsideBecomesAScriptError) {
    expectRuns("keep(function()\n error('bad %s') end)");
    try {
        hx::call(kept, {});
        ADD_FAILURE() << "no throw";
    } catch (const hx::Exception& e) {
        // The %s has to come through untouched, so the text may not pass through a formatter.
        EXPECT_STREQ(e.what(), "test:2: bad %s");
    }
}

TEST_F(LuaFunctionRef, GoesBackToLuaAsTheSameFunction) {
    expectRuns("f = function() end keep(f) assert(rawequal(give(), f))");
    hx::Dynamic again = state->getGlobal("f");
    EXPECT_TRUE(again == kept);
    EXPECT_FALSE(state->getGlobal("print") == kept);
}

TEST_F(LuaFunctionRef, HeldFromACoroutineAndCalledLater) {
    // The coroutine has finished before the call below, so the call cannot depend on its thread.
    expectRuns("coroutine.wrap(function() keep(function() return 7 end) end)()");
    EXPECT_EQ(hx::call(kept, {}), hx::Dynamic(7.0));
}

TEST_F(LuaFunctionRef, NestedCallIntoLuaFromACallback) {
    add("callKept", [this](hx::Args a) { return hx::call(kept, a); });
    expectRuns("keep(function(x) return x * 2 end) assert(callKept(21) == 42)");
}

// A weak table sees the function collected only once C++ lets go of it.
TEST_F(LuaFunctionRef, ReleasedWithTheLastReference) {
    // The local `f` ends with its block, which leaves `kept` as the one strong reference.
    expectRuns("weak = setmetatable({}, {__mode = 'v'}) do local f = function() end weak[1] = f keep(f) end");
    expectRuns("collectgarbage() collectgarbage() assert(weak[1] ~= nil)");
    kept = nullptr;
    expectRuns("collectgarbage() collectgarbage() assert(weak[1] == nil)");
}

TEST_F(LuaFunctionRef, OutlivesItsStateQuietly) {
    expectRuns("keep(function() return 1 end)");
    state->close();
    EXPECT_TRUE(hx::call(kept, {}).isNull());
    state = nullptr;
    EXPECT_TRUE(hx::call(kept, {}).isNull());
}

} // namespace
} // namespace llua::test
