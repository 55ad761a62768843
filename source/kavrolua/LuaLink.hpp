#pragma once
// HScript's way into the Lua host: a Lua script and the host's statics are reached through the
// class registry, by the names the Lua script class registers, so the HScript side does not
// depend on how that class is laid out.
#include "hx/Dynamic.hpp"
#include "hx/Function.hpp"

#include <string>
#include <string_view>

namespace kavrolua {

class LuaLink {
public:
    // The registered name of the Lua script class (tests name a fixture of their own).
    static inline std::string scriptClass = "kavrolua.VandroLua";

    // True for an object of the Lua script class.
    static bool isScript(const hx::Dynamic& v);
    // A member of a Lua script, null when it has none.
    static hx::Dynamic get(const hx::Dynamic& script, std::string_view name);
    static void set(const hx::Dynamic& script, std::string_view name, const hx::Dynamic& value);
    // A function only that script sees.
    static void addLocalCallback(const hx::Dynamic& script, const hx::String& name, const hx::Dynamic& fn);
    // The function under that name in every running Lua script and every later one.
    static void addGlobalCallback(const hx::String& name, const hx::Dynamic& fn);
    static void setLastCalledScript(const hx::Dynamic& script);
    // The host's script trace, not forced: shown only under its own rule.
    static void trace(const hx::String& text, int32_t color);
};

} // namespace kavrolua
