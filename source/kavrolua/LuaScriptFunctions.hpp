#pragma once
// Script functions for other scripts, shared variables and songs: list, call and set scripts,
// start and stop them, and load another song.
#include "hx/String.hpp"

namespace kavrolua {

class VandroLua;

class LuaScriptFunctions {
public:
    // The first running Lua script listed under that path, or null.
    static VandroLua* runningScript(const hx::String& path);
};

} // namespace kavrolua
