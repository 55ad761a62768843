#include "kavrolua/ExtraFunctions.hpp"

#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/LuaFunctionTable.hpp"

namespace kavrolua {

void ExtraFunctions::implement(VandroLua& script) {
    static const LuaFunctionGroup group = [] {
        LuaFunctionGroup made;
        addInputFunctions(made);
        addSaveFunctions(made);
        addFileFunctions(made);
        addStringFunctions(made);
        return made;
    }();
    group.registerInto(script);
}

HX_REGISTER {
    LuaFunctionTable::install(LuaFunctionTable::Group::Extra, &ExtraFunctions::implement);
}

} // namespace kavrolua
