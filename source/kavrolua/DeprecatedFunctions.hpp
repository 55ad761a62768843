#pragma once
// The fourteen old names older scripts still call. Each warns (when the script's debug and
// deprecation switches allow it) with the name of its replacement, then does the old job, most
// of them on script sprites found by tag in modchartSprites only.
namespace kavrolua {

class VandroLua;

class DeprecatedFunctions {
public:
    static void implement(VandroLua& script);
};

} // namespace kavrolua
