#pragma once
// The one dispatcher every Lua call to a registered game function goes through.
#include <string>

struct lua_State;

namespace kavrolua {

class VandroLua;

class CallbackHandler {
public:
    // Runs the function registered under `name` with the Lua arguments and pushes its result.
    // The global map is asked first; a null entry means a function local to one script: the
    // last called script's when its state is L, else the first listed script whose state is L.
    // Nothing found, or a null result, pushes nothing and answers 0.
    static int call(lua_State* L, const std::string& name);

    // The script whose Lua code is calling into the game right now; null outside such a call.
    static VandroLua* caller();
};

} // namespace kavrolua
