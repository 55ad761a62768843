#pragma once
// Horizontal alignment of text lines. Scripts name it by its text form ("left", "center",
// "right", "justify"), as the TextFormatAlign statics hold it.
#include "hx/String.hpp"

#include <string_view>

namespace openfl {

enum class TextAlign { LEFT, CENTER, RIGHT, JUSTIFY };

// Case-insensitive; anything unknown reads as LEFT.
TextAlign textAlignFromString(std::string_view name);
const char* textAlignToString(TextAlign align);

struct TextFormatAlign {
    static const hx::String LEFT;
    static const hx::String CENTER;
    static const hx::String RIGHT;
    static const hx::String JUSTIFY;
    static const hx::String START;
    static const hx::String END;
};

} // namespace openfl
