#pragma once
// How a drawn quad combines with what is under it. Scripts name the modes in lower case.
#include <cstdint>
#include <string_view>

namespace openfl {

enum class BlendMode : uint8_t {
    NORMAL,
    ADD,
    ALPHA,
    DARKEN,
    DIFFERENCE,
    ERASE,
    HARDLIGHT,
    INVERT,
    LAYER,
    LIGHTEN,
    MULTIPLY,
    OVERLAY,
    SCREEN,
    SHADER,
    SUBTRACT,
};

// "add" → ADD; any other text gives NORMAL.
BlendMode blendModeFromString(std::string_view name);
std::string_view blendModeToString(BlendMode mode);

} // namespace openfl
