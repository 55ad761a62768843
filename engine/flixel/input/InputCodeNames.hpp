#pragma once
// Names of input codes both ways, shared by the key and the game-pad numberings: exact lookups
// for field access (no allocation), any-case lookups for stored names, and the script maps.
#include "hx/Class.hpp"
#include "hx/Map.hpp"
#include "hx/String.hpp"

#include <span>
#include <string_view>
#include <unordered_map>

namespace flixel {

class InputCodeNames {
public:
    struct Entry {
        const char* name;
        int code;
    };
    // The entries must outlive the table (static arrays do).
    explicit InputCodeNames(std::span<const Entry> entries);

    bool find(std::string_view exactName, int& code) const;
    // Any case; an unknown name gives `unknown`.
    int fromString(std::string_view name, int unknown) const;
    // "" for a code without a name.
    hx::String toString(int code) const;

    const hx::Ref<hx::IntMap>& toStringMap() const { return toStringMap_; }
    const hx::Ref<hx::StringMap>& fromStringMap() const { return fromStringMap_; }

private:
    hx::detail::NameTable<int> byName_;
    std::unordered_map<int, const char*> byCode_;
    hx::Ref<hx::IntMap> toStringMap_;
    hx::Ref<hx::StringMap> fromStringMap_;
};

} // namespace flixel
