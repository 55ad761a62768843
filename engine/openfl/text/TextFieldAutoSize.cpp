/*
 * Turns auto-size modes into the text scripts use and back, and registers the four text constants
 * as script statics. The texts here, in the parser and in the printer must agree, so that a mode
 * written as text reads back as the same mode.
 */
#include "openfl/text/TextFieldAutoSize.hpp"

#include "hx/Bind.hpp"

namespace openfl {

const hx::String TextFieldAutoSize::NONE = "none";
const hx::String TextFieldAutoSize::LEFT = "left";
const hx::String TextFieldAutoSize::CENTER = "center";
const hx::String TextFieldAutoSize::RIGHT = "right";

AutoSize autoSizeFromString(std::string_view name) {
    const hx::String lower = hx::String(name).toLowerCase();
    if (lower == "left") return AutoSize::LEFT;
    if (lower == "center") return AutoSize::CENTER;
    if (lower == "right") return AutoSize::RIGHT;
    return AutoSize::NONE;
}

const char* autoSizeToString(AutoSize mode) {
    switch (mode) {
    case AutoSize::LEFT:
        return "left";
    case AutoSize::CENTER:
        return "center";
    case AutoSize::RIGHT:
        return "right";
    // Falls out to the shared return, so a value outside the enum also reads as "none".
    case AutoSize::NONE:
        break;
    }
    return "none";
}

HX_REGISTER {
    hx::bind<TextFieldAutoSize>("openfl.text.TextFieldAutoSize")
        .staticVar("NONE", &TextFieldAutoSize::NONE)
        .staticVar("LEFT", &TextFieldAutoSize::LEFT)
        .staticVar("CENTER", &TextFieldAutoSize::CENTER)
        .staticVar("RIGHT", &TextFieldAutoSize::RIGHT);
}

} // namespace openfl
