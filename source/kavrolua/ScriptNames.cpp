/*
 * Rejects path characters; the explicit length 4 keeps the trailing NUL in the searched set.
 */
#include "kavrolua/ScriptNames.hpp"

namespace kavrolua {

bool ScriptNames::isPlain(std::string_view name) {
    return !name.empty() && name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

} // namespace kavrolua
