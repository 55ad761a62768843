/*
 * Filters a class or enum name before the hx type lookup: "sys.io" is refused by its prefix, while
 * "system" passes, as no dot follows "sys".
 */
#include "kavrolua/ScriptClasses.hpp"

#include "hx/Type.hpp"

namespace kavrolua {

bool ScriptClasses::isAllowed(std::string_view name) {
    return name != "Sys" && name != "sys" && name.rfind("sys.", 0) != 0;
}

hx::Class* ScriptClasses::resolveClass(std::string_view name) {
    return isAllowed(name) ? hx::Type::resolveClass(name) : nullptr;
}

hx::Class* ScriptClasses::resolveEnum(std::string_view name) {
    return isAllowed(name) ? hx::Type::resolveEnum(name) : nullptr;
}

} // namespace kavrolua
