#pragma once
// Registration of script-callable names. Every name is a Lua global holding a C closure
// that carries the name and enters the one installed dispatcher, which finds the function
// to run; the closure turns whatever the dispatcher throws into a Lua error.
#include "hx/Map.hpp"

#include <string>

struct lua_State;

namespace llua {

class Lua_helper {
public:
    // Runs the function registered for `name` with the Lua arguments on L's stack and
    // answers how many results it pushed.
    using Dispatcher = int (*)(lua_State* L, const std::string& name);

    // The one name -> function map of the process, shared by every state. A null entry
    // marks a name whose function lives with one script only.
    static const hx::Ref<hx::StringMap>& callbacks();
    // The entry of name in callbacks(), or null. For the name the dispatcher was just handed,
    // the entry found last time is reused until the map changes.
    static const hx::Dynamic* findCallback(const std::string& name);

    // On: a throw becomes the Lua error "CALLBACK ERROR! " + its message, at the caller's
    // position. Off: it is traced and rethrown to whoever ran the Lua call.
    static inline bool sendErrorsToLua = true;

    // Stores fn under name (replacing what was there; null is allowed) and sets the global.
    static void add_callback(lua_State* L, const std::string& name, const hx::Dynamic& fn);
    static void remove_callback(lua_State* L, const std::string& name);

    static void setDispatcher(Dispatcher dispatcher);
};

} // namespace llua
