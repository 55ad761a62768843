/*
 * Calls registered functions from a Lua script through the installed dispatcher, checking that
 * arguments arrive converted and the result returns to Lua.
 */
#include "kavrolua/CallbackHandler.hpp"

#include "hx/Function.hpp"
#include "llua/Lua_helper.hpp"
#include "llua/State.hpp"

#include <gtest/gtest.h>

namespace {

TEST(CallbackHandler, RunsTheRegisteredFunctionWithTheConvertedArguments) {
    llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
    hx::Ref<llua::State> lua = llua::State::open();
    llua::Lua_helper::add_callback(lua->raw(), "joinWords", hx::Dynamic(hx::function([](hx::Args a) {
                                       return hx::Dynamic(a[0].toString() + "-" + a[1].toString());
                                   })));
    // A name whose function lives with one script only: nothing runs, nothing comes back.
    llua::Lua_helper::add_callback(lua->raw(), "scriptLocal", hx::Dynamic());
    // select('#', ...) counts returned values, so it tells no value at all (0) from a single nil
    // (1). The number 3 must arrive as "3" for the joined text to match.
    ASSERT_TRUE(lua->doString("joined = joinWords('beat', 3); count = select('#', scriptLocal())").ok());
    EXPECT_EQ(lua->getGlobal("joined").toString(), "beat-3");
    EXPECT_EQ(lua->getGlobal("count").asInt(), 0);
    llua::Lua_helper::remove_callback(lua->raw(), "joinWords");
    llua::Lua_helper::remove_callback(lua->raw(), "scriptLocal");
    lua->close();
}

} // namespace
