#pragma once
// The 31 utility functions of every Lua script: raw keyboard and game pads, bound actions, the
// scripts' save slots, file reads and writes inside the game's folder, string helpers and the
// engine's random numbers. Each part adds its functions to the one group in table order.
namespace kavrolua {

class LuaFunctionGroup;
class VandroLua;

class ExtraFunctions {
public:
    static void implement(VandroLua& script);

    static void addInputFunctions(LuaFunctionGroup& group);
    static void addSaveFunctions(LuaFunctionGroup& group);
    static void addFileFunctions(LuaFunctionGroup& group);
    static void addStringFunctions(LuaFunctionGroup& group);
};

} // namespace kavrolua
