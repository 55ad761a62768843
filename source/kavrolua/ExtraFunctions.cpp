/*
 * Builds the group of utility functions once, on the first call to implement, and registers that
 * same group into each script passed in. The block at the end installs the class in the function
 * table's Extra group.
 */
#include "kavrolua/ExtraFunctions.hpp"

#include "kavrolua/LuaFunctionGroup.hpp"
#include "kavrolua/LuaFunctionTable.hpp"
#include "kavrolua/VandroLua.hpp"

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
    LuaFunctionTable::installLibrary<ExtraFunctions>(LuaFunctionTable::Group::Extra, "kavrolua.ExtraFunctions");
}

} // namespace kavrolua
