/*
 * Edits one line of text held as code points and shows the part that fits the box. Typed text and
 * editing keys go through insert or erase, which change chars_ and caret_; textChanged then
 * rebuilds the string and the running advances, scrollToCaret picks the window in view, and
 * onChange reports the action. Focus belongs to UIInput: set_hasFocus only asks for it, and
 * hasFocus_ changes in onFocusChanged. Scrolling, caret placement and mouse hits read advance_, so
 * it must match chars_ before they run.
 */
#include "flixel/addons/ui/FlxInputText.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/addons/ui/UISkin.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "hx/Bind.hpp"
#include "lime/system/Clipboard.hpp"
#include "openfl/text/Font.hpp"
#include "openfl/text/TextField.hpp"

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <cmath>

namespace flixel {

namespace {

constexpr int GUTTER = openfl::TextField::GUTTER;
constexpr int FRAME = 1;

hx::String fromCodePoints(const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    std::string out;
    out.reserve(end - begin);
    for (size_t i = begin; i < end; ++i)
        hx::String::appendUtf8(out, cps[i]);
    return hx::String(std::move(out));
}

// The fields hold one line: line breaks that arrive are dropped.
std::vector<uint32_t> oneLine(const hx::String& s) {
    std::vector<uint32_t> cps = s.codePoints();
    std::erase_if(cps, [](uint32_t c) { return c == '\n' || c == '\r'; });
    return cps;
}

} // namespace

FlxInputText::FlxInputText(double x, double y, double width, hx::String text, int size)
    : FlxSprite(x, y), size_(std::max(size, 1)) {
    hx::Ref<openfl::Font> font = openfl::Font::get(nullptr, size_);
    const int lineHeight = font ? font->get_lineHeight() : size_;
    // The narrowest box still leaves one pixel for text between the frame and gutter of both
    // sides.
    const int w = std::max(static_cast<int>(width), 2 * (FRAME + GUTTER) + 1);
    loadGraphic(uiskin::box(w, lineHeight + 2 * (FRAME + GUTTER), uiskin::FIELD, uiskin::FIELD_TEXT));
    display_ = hx::make<FlxText>(x, y, 0, "", size_);
    display_->set_wordWrap(false);
    display_->set_color(FlxColor(uiskin::FIELD_TEXT));
    caretSprite_ = hx::make<FlxSprite>();
    caretSprite_->makeGraphic(1, lineHeight, FlxColor(uiskin::FIELD_TEXT), true);
    // An empty or null starting text makes set_text return early, so the entry for position 0,
    // which drawing reads, has to exist already.
    advance_.assign(1, 0.0);
    set_text(text);
}

hx::String FlxInputText::set_text(hx::String value) {
    if (value.isNull()) value = "";
    if (value == text_) return text_;
    chars_ = oneLine(value);
    // Must come before textChanged, which indexes advance_ with the caret: a caret at 5 drops to 3
    // when the new text has three characters.
    caret_ = std::min<int>(caret_, static_cast<int>(chars_.size()));
    textChanged();
    return text_;
}

void FlxInputText::textChanged() {
    text_ = fromCodePoints(chars_, 0, chars_.size());
    hx::Ref<openfl::Font> font = openfl::Font::get(display_->get_font(), size_);
    // One entry more than there are characters, so the end of the text has a position too: widths
    // 5 and 7 give 0, 5, 12. Without a font each character counts as size_ wide.
    advance_.resize(chars_.size() + 1);
    advance_[0] = 0;
    for (size_t i = 0; i < chars_.size(); ++i)
        advance_[i + 1] = advance_[i] + (font ? font->glyph(chars_[i]).advance : size_);
    // Forces a new layout even when the same range stays in view, as when "abc" becomes "xyz".
    shownFirst_ = -1;
    scrollToCaret();
}

int FlxInputText::set_caretIndex(int value) {
    caret_ = std::clamp(value, 0, static_cast<int>(chars_.size()));
    scrollToCaret();
    return caret_;
}

bool FlxInputText::set_hasFocus(bool value) {
    UIInput& input = UIInput::get();
    // Focus is given up only if this field holds it, so hiding one field does not take the
    // keyboard from another.
    if (value)
        input.focus(this);
    else if (input.focused() == this)
        input.focus(nullptr);
    return hasFocus_;
}

void FlxInputText::onFocusChanged(bool focused) {
    hasFocus_ = focused;
}

void FlxInputText::scrollToCaret() {
    const double room = std::max(get_width() - 2 * (FRAME + GUTTER), 1.0);
    const int n = static_cast<int>(chars_.size());
    // A caret left of the view pulls the view to it; the loop below handles one past the right
    // edge. With room 30 and characters 10 wide, a caret at 5 moves first_ from 0 to 2.
    first_ = std::min(first_, caret_);
    while (first_ < caret_ && advance_[caret_] - advance_[first_] > room)
        ++first_;
    // Text that got shorter pulls the view back, so no room is left empty on the right.
    while (first_ > 0 && advance_[n] - advance_[first_ - 1] <= room)
        --first_;
    int last = first_;
    while (last < n && advance_[last + 1] - advance_[first_] <= room)
        ++last;
    if (first_ == shownFirst_ && last == shownLast_) return;
    shownFirst_ = first_;
    shownLast_ = last;
    display_->set_text(fromCodePoints(chars_, first_, last));
}

void FlxInputText::insert(const std::vector<uint32_t>& codePoints, const char* action) {
    if (codePoints.empty()) return;
    chars_.insert(chars_.begin() + caret_, codePoints.begin(), codePoints.end());
    caret_ += static_cast<int>(codePoints.size());
    textChanged();
    onChange(action);
}

void FlxInputText::erase(int from, int to, const char* action) {
    // An empty range reports no action, so callers need not check for one.
    if (from >= to) return;
    chars_.erase(chars_.begin() + from, chars_.begin() + to);
    caret_ = from;
    textChanged();
    onChange(action);
}

void FlxInputText::onTextInput(const std::string& utf8) {
    insert(oneLine(hx::String(utf8)), "input");
}

// Ctrl combinations other than C, X and V fall through to the plain keys, so Ctrl+Left moves the
// caret one character.
void FlxInputText::onKey(int scancode, uint16_t modifiers) {
    const int n = static_cast<int>(chars_.size());
    if (modifiers & KMOD_CTRL) {
        switch (scancode) {
        case SDL_SCANCODE_C:
            // There is no selection, so copy and cut take the whole text.
            lime::Clipboard::set_text(text_);
            onChange("copy");
            return;
        case SDL_SCANCODE_X:
            // Cutting an empty field leaves the clipboard as it was.
            if (n == 0) return;
            lime::Clipboard::set_text(text_);
            erase(0, n, "cut");
            return;
        case SDL_SCANCODE_V:
            insert(oneLine(lime::Clipboard::get_text()), "paste");
            return;
        default:
            break;
        }
    }
    switch (scancode) {
    case SDL_SCANCODE_BACKSPACE:
        if (caret_ > 0) erase(caret_ - 1, caret_, "backspace");
        break;
    case SDL_SCANCODE_DELETE:
        if (caret_ < n) erase(caret_, caret_ + 1, "delete");
        break;
    case SDL_SCANCODE_LEFT:
        // set_caretIndex clamps, so the arrows need no check at either end.
        set_caretIndex(caret_ - 1);
        break;
    case SDL_SCANCODE_RIGHT:
        set_caretIndex(caret_ + 1);
        break;
    case SDL_SCANCODE_HOME:
        set_caretIndex(0);
        break;
    case SDL_SCANCODE_END:
        set_caretIndex(n);
        break;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        onChange("enter");
        break;
    default:
        break;
    }
}

void FlxInputText::onChange(const hx::String& action) {
    // The local copy keeps the function alive while it runs, even if it replaces callback or
    // destroys the field.
    if (auto call = callback) call(text_, action);
}

int FlxInputText::caretAt(double pointerX) const {
    // pointerX counts from the left edge of the visible text; adding the scrolled-off width puts
    // it on the scale of advance_. With advances 0, 10, 20, a pointer at 14 gives position 1, and
    // a tie at 15 keeps the left one.
    const double into = pointerX + advance_[first_];
    int best = first_;
    for (int i = first_; i <= shownLast_ && i < static_cast<int>(advance_.size()); ++i)
        if (std::abs(advance_[i] - into) < std::abs(advance_[best] - into)) best = i;
    return best;
}

void FlxInputText::update(double elapsed) {
    FlxSprite::update(elapsed);
    UIInput& input = UIInput::get();
    if (!visible || !input.pressFor(this) || !UIInput::pointerIn(*this, x, y, get_width(), get_height())) return;
    input.takePress();
    input.focus(this);
    hx::Ref<FlxCamera> view = get_camera();
    if (!view) view = FlxG::camera;
    hx::Ref<FlxPoint> pointer = FlxG::mouse->getScreenPosition(view);
    // Left edge of the text on screen: x 100 with the camera scrolled by 40 and a scroll factor of
    // 1 gives 60, plus frame and gutter.
    const double left = x - (view ? view->scroll->x * scrollFactor->x : 0) + FRAME + GUTTER;
    // Set without scrollToCaret, as caretAt returns only positions already in view.
    caret_ = caretAt(pointer->x - left);
}

void FlxInputText::placeParts() {
    display_->x = x + FRAME;
    display_->y = y + FRAME;
    // The caret adds the gutter itself, while display_ is offset by the frame alone because a text
    // field insets its own text.
    caretSprite_->x = x + FRAME + GUTTER + std::floor(advance_[caret_] - advance_[first_]);
    caretSprite_->y = y + FRAME + GUTTER;
    for (FlxSprite* part : {static_cast<FlxSprite*>(display_.get()), caretSprite_.get()}) {
        part->scrollFactor->set(scrollFactor->x, scrollFactor->y);
        if (part->ownCameras() != ownCameras()) part->set_cameras(ownCameras());
        if (part->alpha != alpha) part->set_alpha(alpha);
    }
}

void FlxInputText::draw() {
    FlxSprite::draw();
    // The text and caret are drawn by hand, not as group members, so they take over position,
    // scroll factor, cameras and alpha before each draw.
    placeParts();
    display_->draw();
    if (hasFocus_) caretSprite_->draw();
}

bool FlxInputText::set_visible(bool value) {
    if (!value) set_hasFocus(false);
    return FlxSprite::set_visible(value);
}

bool FlxInputText::set_exists(bool value) {
    if (!value) set_hasFocus(false);
    return FlxSprite::set_exists(value);
}

void FlxInputText::kill() {
    set_hasFocus(false);
    FlxSprite::kill();
}

void FlxInputText::destroy() {
    // Focus goes first, while the field is still whole, so that UIInput does not keep sending keys
    // to a destroyed one.
    set_hasFocus(false);
    callback = nullptr;
    FlxSprite::destroy();
}

HX_REGISTER {
    using T = FlxInputText;
    hx::bind<FlxInputText>("flixel.addons.ui.FlxInputText")
        .extends<FlxSprite>()
        .var("callback", &T::callback)
        .prop("text", &T::get_text, &T::set_text)
        .prop("hasFocus", &T::get_hasFocus, &T::set_hasFocus)
        .prop("caretIndex", &T::get_caretIndex, &T::set_caretIndex)
        .prop("size", &T::get_size)
        .constructor<double, double, double, hx::String, int>(hx::arg("x") = 0.0, hx::arg("y") = 0.0,
                                                              hx::arg("width") = 150.0, hx::arg("text") = nullptr,
                                                              hx::arg("size") = 8);
}

} // namespace flixel
