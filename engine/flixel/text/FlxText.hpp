#pragma once
// A sprite showing text. Setting the text or a style only marks the layout stale: it is
// laid out once, at the next draw or the first read of anything that depends on it (width,
// height, textWidth, fieldWidth, the frame and its size through the accessors, the hit-box
// helpers), so a text set many times in a frame is laid out once. Scripts read width and
// height through the accessors, and frameWidth, frameHeight, graphic, frames and pixels
// through this class's own bindings, so they always see the new size. The picture itself is
// painted from the shared glyph atlas into the text's own bitmap when it is next drawn (or on
// drawFrame), and only when something changed. The bitmap is re-made only when its size
// changes, so a text that changes every frame at one size just repaints it.
// The colour is the glyphs' colour, not a tint: the border keeps its own colour.
#include "flixel/FlxSprite.hpp"
#include "flixel/text/FlxTextBorderStyle.hpp"
#include "flixel/text/TextPainter.hpp"
#include "openfl/text/Font.hpp"
#include "openfl/text/TextLayout.hpp"

namespace flixel {

class FlxText : public FlxSprite {
    HX_CLASS(FlxText, FlxSprite)
    // A field width of 0 fits the width to the text; a positive one wraps words inside it.
    explicit FlxText(double x = 0, double y = 0, double fieldWidth = 0, hx::String text = nullptr, int size = 8,
                     bool embeddedFont = true);

    hx::String get_text() const { return text_; }
    virtual hx::String set_text(hx::String value);
    int get_size() const { return size_; }
    int set_size(int value);
    // The font as it was set (a path or family name); the default font's path when unset.
    hx::String get_font() const;
    hx::String set_font(hx::String value);
    bool get_bold() const { return bold_; }
    bool set_bold(bool value);
    bool get_italic() const { return italic_; }
    bool set_italic(bool value);
    // "left", "center", "right" or "justify".
    hx::String get_alignment() const;
    hx::String set_alignment(hx::String value);
    double get_letterSpacing() const { return letterSpacing_; }
    double set_letterSpacing(double value);

    // The field's width: the fitted one while autoSize is on.
    double get_fieldWidth();
    // ≤ 0 turns autoSize on.
    double set_fieldWidth(double value);
    // 0: as tall as the text.
    double get_fieldHeight() const { return fieldHeight_; }
    double set_fieldHeight(double value);
    bool get_autoSize() const { return fieldWidth_ <= 0; }
    // Off keeps the current width as the field width.
    bool set_autoSize(bool value);
    bool get_wordWrap() const { return wordWrap_; }
    bool set_wordWrap(bool value);

    FlxTextBorderStyle get_borderStyle() const { return border_.style; }
    FlxTextBorderStyle set_borderStyle(FlxTextBorderStyle value);
    FlxColor get_borderColor() const { return FlxColor(border_.color); }
    FlxColor set_borderColor(FlxColor value);
    double get_borderSize() const { return border_.size; }
    double set_borderSize(double value);
    double get_borderQuality() const { return border_.quality; }
    double set_borderQuality(double value);
    // The shadow's direction in border sizes; read when the text is painted.
    hx::Ref<FlxPoint> shadowOffset;

    FlxText* setFormat(hx::String font = nullptr, int size = 8, FlxColor color = FlxColor::WHITE,
                       hx::String alignment = nullptr, FlxTextBorderStyle borderStyle = FlxTextBorderStyle::NONE,
                       FlxColor borderColor = FlxColor::TRANSPARENT, bool embeddedFont = true);
    FlxText* setBorderStyle(FlxTextBorderStyle style, FlxColor color = FlxColor::TRANSPARENT, double size = 1,
                            double quality = 1);

    // Paints the picture now if anything changed since the last paint (always with force).
    void drawFrame(bool force = false);
    int get_textWidth();
    int get_textHeight();

    // The hit box: laid out first, so a size set after a text change is kept.
    double get_width() override;
    double set_width(double value) override;
    double get_height() override;
    double set_height(double value) override;

    FlxColor set_color(FlxColor value) override;
    double set_alpha(double value) override;
    void draw() override;
    void destroy() override;

    // Lays the text out now if a change is waiting.
    void settleFrame() override;

private:
    // The layout is out of date; the next read or draw lays it out.
    void invalidate();
    // Lays the text out and fits the bitmap to it.
    void relayout();
    void keepUntinted();

    hx::String text_ = "";
    hx::String font_;
    int size_;
    bool bold_ = false;
    bool italic_ = false;
    openfl::TextAlign align_ = openfl::TextAlign::LEFT;
    double letterSpacing_ = 0;
    double fieldWidth_;
    double fieldHeight_ = 0;
    bool wordWrap_ = true;
    TextBorder border_;

    hx::Ref<openfl::Font> face_; // null when the font or its style changed
    hx::Ref<openfl::BitmapData> bitmap_;
    openfl::TextLayout layout_;
    TextPainter painter_;
    bool stale_ = false; // the layout waits for a read or the draw
    bool dirty_ = true;  // the picture waits for a paint
};

} // namespace flixel
