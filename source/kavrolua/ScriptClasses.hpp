#pragma once
// The classes scripts may name. Everything the game and the engine register is there, except
// what reaches past the content trees: the process layer and raw file access (scripts have
// their own confined file functions). A refused name acts as an unknown one.
#include "hx/Class.hpp"

#include <string_view>

namespace kavrolua {

class ScriptClasses {
public:
    static bool isAllowed(std::string_view name);
    // Null when unknown, refused, or (for resolveClass) an enum.
    static hx::Class* resolveClass(std::string_view name);
    static hx::Class* resolveEnum(std::string_view name);
};

} // namespace kavrolua
