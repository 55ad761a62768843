#pragma once
// A display object showing one text in one format, drawn as quads of the glyph atlas. The
// text is laid out again only when the text or its format changes, and metrics are right
// as soon as either is set. Text sits inside a 2-pixel gutter, as the field's size counts it.
#include "hx/Class.hpp"
#include "openfl/display/DisplayObject.hpp"
#include "openfl/text/Font.hpp"
#include "openfl/text/TextFieldAutoSize.hpp"
#include "openfl/text/TextFormat.hpp"
#include "openfl/text/TextLayout.hpp"

namespace openfl {

class TextField : public DisplayObject {
    HX_CLASS(TextField, DisplayObject)
    static constexpr int GUTTER = 2;

    TextField();

    hx::String get_text() const { return text_; }
    hx::String set_text(const hx::String& text);
    uint32_t get_textColor() const { return format_->color; }
    uint32_t set_textColor(uint32_t color);
    // A copy of the field's format; setting one restyles the whole text.
    hx::Ref<TextFormat> get_defaultTextFormat() const;
    hx::Ref<TextFormat> set_defaultTextFormat(const hx::Ref<TextFormat>& format);
    void setTextFormat(const hx::Ref<TextFormat>& format);
    AutoSize get_autoSize() const { return autoSize_; }
    AutoSize set_autoSize(AutoSize mode);
    bool get_wordWrap() const { return wordWrap_; }
    bool set_wordWrap(bool wrap);
    bool multiline = false;
    bool selectable = true;
    bool mouseEnabled = true;
    bool embedFonts = false;

    double get_width() const { return width_; }
    double set_width(double width);
    double get_height() const { return height_; }
    double set_height(double height);
    int get_textWidth() const { return layout_.get_textWidth(); }
    int get_textHeight() const { return layout_.get_textHeight(); }
    int get_numLines() const { return layout_.get_numLines(); }
    const hx::Ref<Font>& font() const { return font_; }

protected:
    void renderSelf(OpenGLRenderer& renderer, const Matrix& matrix, double alpha) override;

private:
    void relayout();

    hx::String text_ = "";
    hx::Ref<TextFormat> format_;
    hx::Ref<Font> font_;
    TextLayout layout_;
    AutoSize autoSize_ = AutoSize::NONE;
    bool wordWrap_ = false;
    double width_ = 100;
    double height_ = 100;
};

} // namespace openfl
