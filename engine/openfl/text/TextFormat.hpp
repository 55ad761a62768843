#pragma once
// The look of a text field's characters. A field applies one format to its whole text.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "hx/String.hpp"

#include <cstdint>

namespace openfl {

class TextFormat : public hx::Object {
    HX_CLASS(TextFormat, hx::Object)
    explicit TextFormat(hx::String font = nullptr, double size = 12, uint32_t color = 0xFF000000, bool bold = false,
                        bool italic = false, hx::String align = nullptr, double leading = 0);

    hx::String font; // a path or family name; null for the default font
    double size;
    uint32_t color; // RGB; the alpha byte is ignored
    bool bold;
    bool italic;
    hx::String align; // null reads as "left"
    double leading;   // extra pixels between lines
    double letterSpacing = 0;

    hx::Ref<TextFormat> clone() const;
};

} // namespace openfl
