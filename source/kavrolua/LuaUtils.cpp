#include "kavrolua/LuaUtils.hpp"

#include "hx/Bind.hpp"

#include <algorithm>
#include <cctype>

namespace kavrolua {

const hx::String LuaUtils::Function_Stop = "##KAVROLUA_FUNCTIONSTOP";
const hx::String LuaUtils::Function_Continue = "##KAVROLUA_FUNCTIONCONTINUE";
const hx::String LuaUtils::Function_StopLua = "##KAVROLUA_FUNCTIONSTOPLUA";
const hx::String LuaUtils::Function_StopHScript = "##KAVROLUA_FUNCTIONSTOPHSCRIPT";
const hx::String LuaUtils::Function_StopAll = "##KAVROLUA_FUNCTIONSTOPALL";

flixel::EaseFunction LuaUtils::getTweenEaseByString(std::string_view name) {
    auto same = [name](std::string_view curve) {
        return curve.size() == name.size() && std::equal(curve.begin(), curve.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    for (const auto& curve : flixel::FlxEase::all())
        if (same(curve.name)) return curve.ease;
    return &flixel::FlxEase::linear;
}

HX_REGISTER {
    hx::bind<LuaUtils>("kavrolua.LuaUtils")
        .staticVar("Function_Stop", &LuaUtils::Function_Stop)
        .staticVar("Function_Continue", &LuaUtils::Function_Continue)
        .staticVar("Function_StopLua", &LuaUtils::Function_StopLua)
        .staticVar("Function_StopHScript", &LuaUtils::Function_StopHScript)
        .staticVar("Function_StopAll", &LuaUtils::Function_StopAll);
}

} // namespace kavrolua
