#pragma once
// How a text field fits itself to its text: not at all, or growing from its left edge,
// centre or right edge. Scripts name it by its text form ("none", "left", …).
#include "hx/String.hpp"

#include <string_view>

namespace openfl {

enum class AutoSize { NONE, LEFT, CENTER, RIGHT };

// Case-insensitive; anything unknown reads as NONE.
AutoSize autoSizeFromString(std::string_view name);
const char* autoSizeToString(AutoSize mode);

struct TextFieldAutoSize {
    static const hx::String NONE;
    static const hx::String LEFT;
    static const hx::String CENTER;
    static const hx::String RIGHT;
};

} // namespace openfl
