#pragma once
// The alignments a text takes, by their text form, as scripts write them.
#include "hx/String.hpp"

namespace flixel {

struct FlxTextAlign {
    static const hx::String LEFT;
    static const hx::String CENTER;
    static const hx::String RIGHT;
    static const hx::String JUSTIFY;
};

} // namespace flixel
