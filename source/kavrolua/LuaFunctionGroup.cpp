/*
 * Registers the stored functions into one script, in the order of adding.
 */
#include "kavrolua/LuaFunctionGroup.hpp"

#include "kavrolua/VandroLua.hpp"

namespace kavrolua {

void LuaFunctionGroup::registerInto(VandroLua& script) const {
    for (const auto& [name, fn] : entries_)
        script.addCallback(name, fn);
}

} // namespace kavrolua
