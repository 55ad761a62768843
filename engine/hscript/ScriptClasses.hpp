#pragma once
// The classes and enums scripts may reach by dotted name: the registry, minus everything that
// starts processes, opens sockets, loads native code or reaches files outside the content
// trees. Imports, addHaxeLibrary and script reflection all resolve through here.
#include "hx/Class.hpp"

namespace hscript {

class ScriptClasses {
public:
    static bool allowed(std::string_view fullName);
    // A class or an enum; null when unknown or refused.
    static hx::Class* resolve(std::string_view fullName);
    static hx::Class* resolveClass(std::string_view fullName); // classes only
    static hx::Class* resolveEnum(std::string_view fullName);  // enums only
};

} // namespace hscript
