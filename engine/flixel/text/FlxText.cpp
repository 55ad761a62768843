/*
 * Turns text and style settings into a laid-out bitmap in two deferred stages. Setters that affect
 * the layout call invalidate(), which raises stale_ and dirty_; colour and border setters raise
 * dirty_ alone. Size accessors go through settleFrame(), which runs relayout() when stale_ is set,
 * and draw() goes through drawFrame(), which settles the layout first and then has painter_ fill
 * the bitmap if dirty_ is set. That order matters, because relayout() may replace the bitmap that
 * the painter writes into.
 */
#include "flixel/text/FlxText.hpp"

#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/geom/ColorTransform.hpp"
#include "openfl/text/TextField.hpp"

#include <cmath>

namespace flixel {

namespace {

constexpr int GUTTER = openfl::TextField::GUTTER;

} // namespace

// Lays out at once by calling relayout() directly, since stale_ starts false and settleFrame()
// would do nothing. Null text becomes empty, a negative field width becomes 0, and the unnamed
// last argument is ignored.
FlxText::FlxText(double x, double y, double fieldWidth, hx::String text, int size, bool)
    : FlxSprite(x, y), shadowOffset(hx::make<FlxPoint>(1, 1)), text_(text.isNull() ? hx::String("") : text),
      size_(size), fieldWidth_(std::max(fieldWidth, 0.0)) {
    relayout();
}

hx::String FlxText::set_text(hx::String value) {
    if (value.isNull()) value = "";
    // Assigning the same text again leaves both flags alone, so it costs no layout and no repaint.
    if (value == text_) return text_;
    text_ = std::move(value);
    invalidate();
    return text_;
}

int FlxText::set_size(int value) {
    if (value == size_) return size_;
    size_ = value;
    // The face is looked up by font, size, bold and italic together, so a change to one of them
    // must drop it; relayout() then fetches the matching one.
    face_ = nullptr;
    invalidate();
    return size_;
}

hx::String FlxText::get_font() const {
    return font_.isNull() ? hx::String(openfl::Font::DEFAULT_FONT) : font_;
}

hx::String FlxText::set_font(hx::String value) {
    // Returns through get_font(), so a null font_ is reported as the default font's path.
    if (value == font_) return get_font();
    font_ = std::move(value);
    face_ = nullptr;
    invalidate();
    return get_font();
}

bool FlxText::set_bold(bool value) {
    if (value == bold_) return bold_;
    bold_ = value;
    face_ = nullptr;
    invalidate();
    return bold_;
}

bool FlxText::set_italic(bool value) {
    if (value == italic_) return italic_;
    italic_ = value;
    face_ = nullptr;
    invalidate();
    return italic_;
}

hx::String FlxText::get_alignment() const {
    return openfl::textAlignToString(align_);
}

hx::String FlxText::set_alignment(hx::String value) {
    const openfl::TextAlign align = openfl::textAlignFromString(value.view());
    if (align == align_) return get_alignment();
    align_ = align;
    invalidate();
    return get_alignment();
}

double FlxText::set_letterSpacing(double value) {
    if (value == letterSpacing_) return letterSpacing_;
    letterSpacing_ = value;
    invalidate();
    return letterSpacing_;
}

double FlxText::get_fieldWidth() {
    // The fitted width comes from the layout, so a waiting change must be settled before it is
    // read.
    settleFrame();
    return fieldWidth_ > 0 ? fieldWidth_ : layout_.get_textWidth() + 2 * GUTTER;
}

double FlxText::set_fieldWidth(double value) {
    value = std::max(value, 0.0);
    // The return value comes from get_fieldWidth(), so unlike the other style setters this one
    // lays out before it returns. Setting 0 returns the fitted width, not 0.
    if (value == fieldWidth_) return get_fieldWidth();
    fieldWidth_ = value;
    invalidate();
    return get_fieldWidth();
}

double FlxText::set_fieldHeight(double value) {
    value = std::max(value, 0.0);
    if (value == fieldHeight_) return fieldHeight_;
    fieldHeight_ = value;
    invalidate();
    return fieldHeight_;
}

bool FlxText::set_autoSize(bool value) {
    // Turning it off reads the width before invalidate(), so the fitted width of the current text
    // is frozen into fieldWidth_. Turning it off when a width is already fixed keeps that width.
    fieldWidth_ = value ? 0 : get_fieldWidth();
    invalidate();
    return value;
}

bool FlxText::set_wordWrap(bool value) {
    if (value == wordWrap_) return wordWrap_;
    wordWrap_ = value;
    invalidate();
    return wordWrap_;
}

FlxTextBorderStyle FlxText::set_borderStyle(FlxTextBorderStyle value) {
    // The border is painted inside the existing bitmap and takes no part in the layout, so the
    // four border setters ask for a repaint but not for a relayout.
    if (value != border_.style) dirty_ = true;
    border_.style = value;
    return value;
}

FlxColor FlxText::set_borderColor(FlxColor value) {
    if (value != border_.color) dirty_ = true;
    border_.color = value;
    return value;
}

double FlxText::set_borderSize(double value) {
    if (value != border_.size) dirty_ = true;
    border_.size = value;
    return value;
}

double FlxText::set_borderQuality(double value) {
    if (value != border_.quality) dirty_ = true;
    border_.quality = value;
    return value;
}

// A null font or alignment keeps the present one, while size, colour and border are always
// applied. The border's size and quality are not passed on, so setBorderStyle() puts both back to
// 1. The unnamed last argument is ignored.
FlxText* FlxText::setFormat(hx::String font, int size, FlxColor color, hx::String alignment,
                            FlxTextBorderStyle borderStyle, FlxColor borderColor, bool) {
    if (!font.isNull() && font != font_) {
        font_ = std::move(font);
        face_ = nullptr;
    }
    if (size != size_) {
        size_ = size;
        face_ = nullptr;
    }
    if (!alignment.isNull()) align_ = openfl::textAlignFromString(alignment.view());
    set_color(color);
    setBorderStyle(borderStyle, borderColor);
    invalidate();
    return this;
}

FlxText* FlxText::setBorderStyle(FlxTextBorderStyle style, FlxColor color, double size, double quality) {
    set_borderStyle(style);
    set_borderColor(color);
    set_borderSize(size);
    set_borderQuality(quality);
    return this;
}

FlxColor FlxText::set_color(FlxColor value) {
    // The alpha byte is forced to full, so 0x00FF0000 is stored as 0xFFFF0000; transparency goes
    // through set_alpha() instead.
    const FlxColor opaque(value | 0xFF000000u);
    if (opaque != color) dirty_ = true;
    color = opaque;
    keepUntinted();
    return color;
}

double FlxText::set_alpha(double value) {
    FlxSprite::set_alpha(value);
    // Runs after the base call, so that whatever it leaves in the colour multipliers is put back
    // to 1.
    keepUntinted();
    return alpha;
}

// The glyphs are already painted in their colour, so a multiplier would apply it a second time and
// tint the border as well. The alpha multiplier is left alone.
void FlxText::keepUntinted() {
    colorTransform->redMultiplier = colorTransform->greenMultiplier = colorTransform->blueMultiplier = 1;
}

int FlxText::get_textWidth() {
    settleFrame();
    return layout_.get_textWidth();
}

int FlxText::get_textHeight() {
    settleFrame();
    return layout_.get_textHeight();
}

double FlxText::get_width() {
    settleFrame();
    return width;
}

double FlxText::set_width(double value) {
    settleFrame();
    return FlxSprite::set_width(value);
}

double FlxText::get_height() {
    settleFrame();
    return height;
}

double FlxText::set_height(double value) {
    settleFrame();
    return FlxSprite::set_height(value);
}

void FlxText::invalidate() {
    stale_ = true;
    dirty_ = true;
}

void FlxText::settleFrame() {
    if (stale_) relayout();
}

void FlxText::relayout() {
    // Cleared before the work, so an accessor reached from set_frames() below finds nothing to
    // settle and does not start a second layout.
    stale_ = false;
    if (!face_) face_ = openfl::Font::get(font_, size_, bold_, italic_);
    // Without a face the previous layout and bitmap stay as they are until another change calls
    // invalidate().
    if (!face_) return;
    const bool fixedWidth = fieldWidth_ > 0;
    openfl::LayoutStyle style;
    style.font = face_.get();
    style.align = align_;
    style.letterSpacing = letterSpacing_;
    // The gutter is taken off both sides to get the room for text, and a field narrower than its
    // gutters gives 0 rather than a negative width.
    style.width = fixedWidth ? std::max(fieldWidth_ - 2 * GUTTER, 0.0) : 0;
    // Wrapping needs a fixed width to wrap at, so wordWrap_ has no effect while the width is
    // fitted.
    style.wordWrap = wordWrap_ && fixedWidth;
    layout_.layout(text_, style);

    // Fractional field sizes round up so that the bitmap covers the whole field: 100.2 gives 101
    // pixels. Fitted sizes add a gutter on each side of the text.
    const int w = fixedWidth ? static_cast<int>(std::ceil(fieldWidth_)) : layout_.get_textWidth() + 2 * GUTTER;
    const int h = fieldHeight_ > 0 ? static_cast<int>(std::ceil(fieldHeight_)) : layout_.get_textHeight() + 2 * GUTTER;
    // At an unchanged size the bitmap and the frames made from it are kept, and the new text is
    // painted over the old.
    if (!bitmap_ || bitmap_->get_width() != w || bitmap_->get_height() != h) {
        bitmap_ = hx::make<openfl::BitmapData>(w, h, true, 0);
        // The text's own graphic, outside the bitmap cache: nothing else shares it.
        set_frames(hx::make<FlxGraphic>(nullptr, bitmap_)->get_imageFrame());
    }
    // Needed even when the bitmap was kept, because it still holds the previous picture.
    dirty_ = true;
}

void FlxText::drawFrame(bool force) {
    settleFrame();
    // Leaving here for want of a readable bitmap keeps dirty_ set, so a later call tries again.
    if ((!dirty_ && !force) || !bitmap_ || !bitmap_->get_readable()) return;
    // Works on a copy, so the offset goes to the painter without altering border_. Moving
    // shadowOffset raises no flag, so the move shows at the next paint, or at once with
    // drawFrame(true). A null offset leaves the direction held in border_.
    TextBorder border = border_;
    if (shadowOffset) {
        border.shadowX = shadowOffset->x;
        border.shadowY = shadowOffset->y;
    }
    painter_.paint(layout_, GUTTER, GUTTER, color, border, bitmap_->editPixels(), bitmap_->get_width(),
                   bitmap_->get_height());
    dirty_ = false;
}

void FlxText::draw() {
    // Painting comes first so that the base class draws the current picture.
    drawFrame();
    FlxSprite::draw();
}

void FlxText::destroy() {
    FlxSprite::destroy();
    // With no change waiting, a later size read does not lay out again and make a new bitmap; the
    // null bitmap likewise makes drawFrame() return early.
    stale_ = false;
    bitmap_ = nullptr;
    face_ = nullptr;
}

// Colours cross to scripts as signed 32-bit Ints. The frame and its size are read through
// getters that lay the text out first; the graphic and its pixels are painted too.
HX_REGISTER {
    auto laidOut = [](auto field, bool painted = false) {
        // Wraps a member pointer in a getter that settles, or also paints, before reading the
        // field. Both values are captured by copy because the getter outlives this block.
        return [field, painted](FlxText& t) {
            painted ? t.drawFrame() : t.settleFrame();
            return t.*field;
        };
    };
    hx::bind<FlxText>("flixel.text.FlxText")
        .extends<FlxSprite>()
        .prop("graphic", &FlxText::graphic, laidOut(&FlxText::graphic, true), &FlxText::set_graphic)
        .prop("frames", &FlxText::frames, laidOut(&FlxText::frames), &FlxText::set_frames)
        .prop("frame", &FlxText::frame, laidOut(&FlxText::frame), &FlxText::set_frame)
        .prop("frameWidth", &FlxText::frameWidth, laidOut(&FlxText::frameWidth), nullptr)
        .prop("frameHeight", &FlxText::frameHeight, laidOut(&FlxText::frameHeight), nullptr)
        .prop("pixels", [](FlxText& t) { return t.drawFrame(), t.get_pixels(); }, &FlxText::set_pixels)
        .prop("text", &FlxText::get_text, &FlxText::set_text)
        .prop("size", &FlxText::get_size, &FlxText::set_size)
        .prop("font", &FlxText::get_font, &FlxText::set_font)
        .prop("bold", &FlxText::get_bold, &FlxText::set_bold)
        .prop("italic", &FlxText::get_italic, &FlxText::set_italic)
        .prop("alignment", &FlxText::get_alignment, &FlxText::set_alignment)
        .prop("letterSpacing", &FlxText::get_letterSpacing, &FlxText::set_letterSpacing)
        .prop("fieldWidth", &FlxText::get_fieldWidth, &FlxText::set_fieldWidth)
        .prop("fieldHeight", &FlxText::get_fieldHeight, &FlxText::set_fieldHeight)
        .prop("autoSize", &FlxText::get_autoSize, &FlxText::set_autoSize)
        .prop("wordWrap", &FlxText::get_wordWrap, &FlxText::set_wordWrap)
        .prop("borderStyle", &FlxText::get_borderStyle, &FlxText::set_borderStyle)
        .prop("borderColor", &FlxText::get_borderColor, &FlxText::set_borderColor)
        .prop("borderSize", &FlxText::get_borderSize, &FlxText::set_borderSize)
        .prop("borderQuality", &FlxText::get_borderQuality, &FlxText::set_borderQuality)
        .var("shadowOffset", &FlxText::shadowOffset)
        .prop("textWidth", &FlxText::get_textWidth)
        .prop("textHeight", &FlxText::get_textHeight)
        .method("setFormat", &FlxText::setFormat, hx::arg("font") = nullptr, hx::arg("size") = 8,
                hx::arg("color") = FlxColor::WHITE, hx::arg("alignment") = nullptr,
                hx::arg("borderStyle") = FlxTextBorderStyle::NONE, hx::arg("borderColor") = FlxColor::TRANSPARENT,
                hx::arg("embeddedFont") = true)
        .method("setBorderStyle", &FlxText::setBorderStyle, hx::arg("style"), hx::arg("color") = FlxColor::TRANSPARENT,
                hx::arg("size") = 1.0, hx::arg("quality") = 1.0)
        .method("drawFrame", &FlxText::drawFrame, hx::arg("force") = false)
        .constructor<double, double, double, hx::String, int, bool>(
            hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("fieldWidth") = 0.0, hx::arg("text") = nullptr,
            hx::arg("size") = 8, hx::arg("embeddedFont") = true);
}

} // namespace flixel
