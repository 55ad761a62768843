#pragma once
// The Lua host's static helpers. The five return markers are plain texts compared by content,
// so a script returning the same text answers exactly as one returning the marker.
#include "hx/String.hpp"

namespace kavrolua {

class LuaUtils {
public:
    static const hx::String Function_Stop;
    static const hx::String Function_Continue;
    static const hx::String Function_StopLua;
    static const hx::String Function_StopHScript;
    static const hx::String Function_StopAll;
};

} // namespace kavrolua
