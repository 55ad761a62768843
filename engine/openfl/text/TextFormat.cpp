/*
 * Builds, copies and registers the text format objects that scripts and C++ share. Both
 * constructors take seven values; letterSpacing is not one of them and starts at 0. A colour of
 * 0xFF000000 reaches scripts as -16777216, and the script default of 0 is the same black, since
 * the alpha byte is ignored.
 */
#include "openfl/text/TextFormat.hpp"

#include "hx/Bind.hpp"

#include <utility>

namespace openfl {

TextFormat::TextFormat(hx::String font, double size, uint32_t color, bool bold, bool italic, hx::String align,
                       double leading)
    : font(std::move(font)), size(size), color(color), bold(bold), italic(italic), align(std::move(align)),
      leading(leading) {}

hx::Ref<TextFormat> TextFormat::clone() const {
    // The constructor cannot take letterSpacing, so it is copied separately; a new field without a
    // constructor parameter needs its own line here, or clones lose it.
    auto copy = hx::make<TextFormat>(font, size, color, bold, italic, align, leading);
    copy->letterSpacing = letterSpacing;
    return copy;
}

// Colours cross to scripts as signed 32-bit Ints.
HX_REGISTER {
    hx::bind<TextFormat>("openfl.text.TextFormat")
        .var("font", &TextFormat::font)
        .var("size", &TextFormat::size)
        .prop(
            "color", [](TextFormat& f) { return static_cast<int32_t>(f.color); },
            [](TextFormat& f, int32_t c) { f.color = static_cast<uint32_t>(c); })
        .var("bold", &TextFormat::bold)
        .var("italic", &TextFormat::italic)
        .var("align", &TextFormat::align)
        .var("leading", &TextFormat::leading)
        .var("letterSpacing", &TextFormat::letterSpacing)
        .constructor<hx::String, double, int32_t, bool, bool, hx::String, double>(
            hx::arg("font") = nullptr, hx::arg("size") = 12, hx::arg("color") = 0, hx::arg("bold") = false,
            hx::arg("italic") = false, hx::arg("align") = nullptr, hx::arg("leading") = 0);
}

} // namespace openfl
