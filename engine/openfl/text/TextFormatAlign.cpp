/*
 * Maps alignment names to the enum the layout works with and back, and registers the names as
 * script statics. Six names share four modes, so the way back can differ: "end" becomes RIGHT and
 * returns as "right".
 */
#include "openfl/text/TextFormatAlign.hpp"

#include "hx/Bind.hpp"

namespace openfl {

const hx::String TextFormatAlign::LEFT = "left";
const hx::String TextFormatAlign::CENTER = "center";
const hx::String TextFormatAlign::RIGHT = "right";
const hx::String TextFormatAlign::JUSTIFY = "justify";
const hx::String TextFormatAlign::START = "start";
const hx::String TextFormatAlign::END = "end";

TextAlign textAlignFromString(std::string_view name) {
    const hx::String lower = hx::String(name).toLowerCase();
    if (lower == "center") return TextAlign::CENTER;
    // Direction is fixed as left to right here, so "end" is the right edge.
    if (lower == "right" || lower == "end") return TextAlign::RIGHT;
    if (lower == "justify") return TextAlign::JUSTIFY;
    // "start" has no test of its own and lands here with "left" and unknown names.
    return TextAlign::LEFT;
}

const char* textAlignToString(TextAlign align) {
    switch (align) {
    case TextAlign::CENTER:
        return "center";
    case TextAlign::RIGHT:
        return "right";
    case TextAlign::JUSTIFY:
        return "justify";
    case TextAlign::LEFT:
        break;
    }
    return "left";
}

HX_REGISTER {
    hx::bind<TextFormatAlign>("openfl.text.TextFormatAlign")
        .staticVar("LEFT", &TextFormatAlign::LEFT)
        .staticVar("CENTER", &TextFormatAlign::CENTER)
        .staticVar("RIGHT", &TextFormatAlign::RIGHT)
        .staticVar("JUSTIFY", &TextFormatAlign::JUSTIFY)
        .staticVar("START", &TextFormatAlign::START)
        .staticVar("END", &TextFormatAlign::END);
}

} // namespace openfl
