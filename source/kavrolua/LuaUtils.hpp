#pragma once
// The Lua host's static helpers. The five return markers are plain texts compared by content,
// so a script returning the same text answers exactly as one returning the marker.
#include "flixel/tweens/FlxEase.hpp"
#include "hx/String.hpp"

#include <string_view>

namespace kavrolua {

class LuaUtils {
public:
    static const hx::String Function_Stop;
    static const hx::String Function_Continue;
    static const hx::String Function_StopLua;
    static const hx::String Function_StopHScript;
    static const hx::String Function_StopAll;

    // The curve whose name matches case-insensitively ("quadout": quadOut); linear otherwise.
    static flixel::EaseFunction getTweenEaseByString(std::string_view name = "");
};

} // namespace kavrolua
