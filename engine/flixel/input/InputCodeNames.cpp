/*
 * Fills the lookup tables and the script maps once, in the constructor, from a single array of
 * entries; the lookups afterwards only read the tables.
 */
#include "flixel/input/InputCodeNames.hpp"

#include <cctype>

namespace flixel {

InputCodeNames::InputCodeNames(std::span<const Entry> entries)
    : toStringMap_(hx::make<hx::IntMap>()), fromStringMap_(hx::make<hx::StringMap>()) {
    for (const Entry& e : entries) {
        byName_.insert(e.name, e.code);
        // If two entries share a code, emplace keeps the first one's name.
        byCode_.emplace(e.code, e.name);
        toStringMap_->set(e.code, hx::String(e.name));
        fromStringMap_->set(e.name, e.code);
    }
}

bool InputCodeNames::find(std::string_view exactName, int& code) const {
    const int* found = byName_.find(exactName);
    if (!found) return false;
    code = *found;
    return true;
}

int InputCodeNames::fromString(std::string_view name, int unknown) const {
    // Names are short: upper-case into a stack buffer rather than a new string.
    char upper[32];
    // A name longer than 32 characters is unknown without a lookup, which also keeps the loop
    // below inside the buffer.
    if (name.size() > sizeof upper) return unknown;
    for (size_t i = 0; i < name.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
    // A miss in find leaves code untouched, so the value set here is what an unknown name returns.
    int code = unknown;
    find(std::string_view(upper, name.size()), code);
    return code;
}

hx::String InputCodeNames::toString(int code) const {
    auto it = byCode_.find(code);
    return it != byCode_.end() ? hx::String(it->second) : hx::String("");
}

} // namespace flixel
