/*
 * Keeps a text, its format and a finished layout in step, and draws that layout. Setters that can
 * move glyphs end in relayout(), which finds the font, runs the layout and, with auto-size on,
 * writes the field's size and position back. renderSelf() then only walks the placed glyphs and
 * reads the colour from the format. The layout works in coordinates inside the gutter, so the
 * gutter is taken off the width before layout and added back to sizes and glyph positions.
 */
#include "openfl/text/TextField.hpp"

#include "hx/Bind.hpp"
#include "openfl/display/OpenGLRenderer.hpp"

#include <cmath>

namespace openfl {

TextField::TextField() : format_(hx::make<TextFormat>("", 12, 0xFF000000)) {
    relayout();
}

hx::String TextField::set_text(const hx::String& text) {
    // Null is stored as an empty string, so setting null on an empty field counts as no change and
    // skips the layout.
    const hx::String value = text.isNull() ? hx::String("") : text;
    if (value == text_) return text_;
    text_ = value;
    relayout();
    return text_;
}

uint32_t TextField::set_textColor(uint32_t color) {
    format_->color = color; // colour does not move glyphs
    return color;
}

hx::Ref<TextFormat> TextField::get_defaultTextFormat() const {
    return format_->clone();
}

hx::Ref<TextFormat> TextField::set_defaultTextFormat(const hx::Ref<TextFormat>& format) {
    setTextFormat(format);
    return format;
}

void TextField::setTextFormat(const hx::Ref<TextFormat>& format) {
    if (!format) return;
    // A copy, so later changes to the caller's format do not reach the field without a layout.
    format_ = format->clone();
    // relayout() looks up a font only when there is none or the size differs. Dropping it here
    // makes a change of name, bold or italic take effect.
    font_ = nullptr;
    relayout();
}

AutoSize TextField::set_autoSize(AutoSize mode) {
    autoSize_ = mode;
    relayout();
    return mode;
}

bool TextField::set_wordWrap(bool wrap) {
    wordWrap_ = wrap;
    relayout();
    return wrap;
}

double TextField::set_width(double width) {
    width_ = std::max(width, 0.0);
    relayout();
    // With auto-size on and no word wrap, relayout() has already replaced the requested width by
    // the text's, and that is what is returned.
    return width_;
}

double TextField::set_height(double height) {
    height_ = std::max(height, 0.0);
    return height_;
}

void TextField::relayout() {
    const int size = static_cast<int>(std::lround(format_->size));
    if (!font_ || font_->get_size() != size) font_ = Font::get(format_->font, size, format_->bold, format_->italic);
    if (!font_) return;
    // With word wrap on the width stays as set and auto-size adjusts the height alone.
    const bool fitWidth = autoSize_ != AutoSize::NONE && !wordWrap_;
    LayoutStyle style;
    style.font = font_.get();
    style.align = textAlignFromString(format_->align.view());
    style.leading = format_->leading;
    style.letterSpacing = format_->letterSpacing;
    // A field 100 wide leaves 96 for text; the floor at 0 covers fields narrower than both
    // gutters.
    style.width = fitWidth ? 0 : std::max(width_ - 2 * GUTTER, 0.0);
    style.wordWrap = wordWrap_;
    layout_.layout(text_, style);
    if (autoSize_ == AutoSize::NONE) return;
    if (fitWidth) {
        const double width = layout_.get_textWidth() + 2 * GUTTER;
        // Uses the old width, so it must run before width_ is replaced. Going from 100 to 60,
        // CENTER moves x by 20 and keeps the middle in place; RIGHT moves it by 40 and keeps the
        // right edge.
        if (autoSize_ == AutoSize::CENTER) x += (width_ - width) / 2;
        if (autoSize_ == AutoSize::RIGHT) x += width_ - width;
        width_ = width;
    }
    height_ = layout_.get_textHeight() + 2 * GUTTER;
}

void TextField::renderSelf(OpenGLRenderer& renderer, const Matrix& matrix, double alpha) {
    Quad quad;
    quad.setTransform(matrix); // the glyph loop places each glyph's tx, ty
    // Atlas pixels are white, so the multiplier alone gives the colour: 0xFF8000 becomes about 1,
    // 0.5 and 0. The colour's top byte is not used; opacity comes from the alpha argument.
    quad.multiplier[0] = static_cast<float>(format_->color >> 16 & 255) / 255.0f;
    quad.multiplier[1] = static_cast<float>(format_->color >> 8 & 255) / 255.0f;
    quad.multiplier[2] = static_cast<float>(format_->color & 255) / 255.0f;
    quad.multiplier[3] = static_cast<float>(alpha);
    quad.blend = blendMode;
    for (const PlacedGlyph& placed : layout_.glyphs()) {
        const Glyph& glyph = *placed.glyph;
        const double gx = placed.x + GUTTER, gy = placed.y + GUTTER;
        quad.bitmap = glyph.page;
        quad.sourceX = static_cast<float>(glyph.atlasX);
        quad.sourceY = static_cast<float>(glyph.atlasY);
        quad.sourceWidth = static_cast<float>(glyph.width);
        quad.sourceHeight = static_cast<float>(glyph.height);
        // The glyph's corner goes through the whole matrix, so its offset is scaled and rotated
        // along with the field.
        quad.tx = static_cast<float>(matrix.transformX(gx, gy));
        quad.ty = static_cast<float>(matrix.transformY(gx, gy));
        renderer.draw(quad);
    }
}

// Colours cross to scripts as signed 32-bit Ints.
HX_REGISTER {
    hx::bind<TextField>("openfl.text.TextField")
        .extends<DisplayObject>()
        .prop("text", &TextField::get_text, &TextField::set_text)
        .prop(
            "textColor", [](TextField& f) { return static_cast<int32_t>(f.get_textColor()); },
            [](TextField& f, int32_t c) { f.set_textColor(static_cast<uint32_t>(c)); })
        .prop("defaultTextFormat", &TextField::get_defaultTextFormat, &TextField::set_defaultTextFormat)
        .method("setTextFormat", &TextField::setTextFormat, hx::arg("format"))
        .prop(
            "autoSize", [](TextField& f) { return hx::String(autoSizeToString(f.get_autoSize())); },
            [](TextField& f, const hx::String& mode) { f.set_autoSize(autoSizeFromString(mode.view())); })
        .prop("wordWrap", &TextField::get_wordWrap, &TextField::set_wordWrap)
        .var("multiline", &TextField::multiline)
        .var("selectable", &TextField::selectable)
        .var("mouseEnabled", &TextField::mouseEnabled)
        .var("embedFonts", &TextField::embedFonts)
        .prop("width", &TextField::get_width, &TextField::set_width)
        .prop("height", &TextField::get_height, &TextField::set_height)
        .prop("textWidth", &TextField::get_textWidth)
        .prop("textHeight", &TextField::get_textHeight)
        .prop("numLines", &TextField::get_numLines);
}

} // namespace openfl
