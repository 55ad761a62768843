#pragma once
// The one dispatcher every Lua call to a registered game function goes through.
#include <string>

struct lua_State;

namespace kavrolua {

class CallbackHandler {
public:
    // Runs the function registered under `name` with the Lua arguments and pushes its result:
    // 1. A name with no function pushes nothing and answers 0.
    static int call(lua_State* L, const std::string& name);
};

} // namespace kavrolua
