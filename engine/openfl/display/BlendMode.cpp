/*
 * Converts between blend modes and their script names by position: names lists the texts in enum
 * order, so a new mode has to go in at the same place in both.
 */
#include "openfl/display/BlendMode.hpp"

#include <array>

namespace openfl {

namespace {
constexpr std::array<std::string_view, 15> names = {
    "normal", "add",     "alpha",    "darken",  "difference", "erase",  "hardlight", "invert",
    "layer",  "lighten", "multiply", "overlay", "screen",     "shader", "subtract",
};
} // namespace

BlendMode blendModeFromString(std::string_view name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<BlendMode>(i);
    return BlendMode::NORMAL;
}

std::string_view blendModeToString(BlendMode mode) {
    return names[static_cast<size_t>(mode)];
}

} // namespace openfl
