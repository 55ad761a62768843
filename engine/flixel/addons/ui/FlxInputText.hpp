#pragma once
// A one-line text field: a framed box, the text, and a caret while it has the keyboard focus.
// A left press inside focuses it; the kit's input (UIInput) hands it the typed text and the
// editing keys at the start of the frame. A text longer than the box scrolls so the caret
// stays in view; only the part in view is laid out, and moving the caret lays out nothing.
// callback(text, action) follows every key action: "input", "backspace", "delete", "enter",
// "copy", "cut", "paste"; an action that changes nothing (other than "copy" and "enter")
// calls nothing, and text set by code calls nothing.
#include "flixel/FlxSprite.hpp"
#include "flixel/text/FlxText.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace flixel {

class FlxInputText : public FlxSprite {
    HX_CLASS(FlxInputText, FlxSprite)
    FlxInputText(double x = 0, double y = 0, double width = 150, hx::String text = nullptr, int size = 8);

    std::function<void(hx::String, hx::String)> callback;

    hx::String get_text() const { return text_; }
    hx::String set_text(hx::String value);
    bool get_hasFocus() const { return hasFocus_; }
    bool set_hasFocus(bool value);
    int get_caretIndex() const { return caret_; }
    int set_caretIndex(int value);
    int get_size() const { return size_; }

    // From the kit's input: a key (SDL scancode and modifiers), OS repeats included, and typed
    // UTF-8 text.
    void onKey(int scancode, uint16_t modifiers);
    void onTextInput(const std::string& utf8);
    // UIInput's word that the focus came or went.
    void onFocusChanged(bool focused);

    void update(double elapsed) override;
    void draw() override;
    bool set_visible(bool value) override;
    bool set_exists(bool value) override;
    void kill() override;
    void destroy() override;

protected:
    // A key action happened; `action` is its name.
    virtual void onChange(const hx::String& action);

private:
    void insert(const std::vector<uint32_t>& codePoints, const char* action);
    void erase(int from, int to, const char* action);
    // The characters changed: the text, the advances and the window in view.
    void textChanged();
    // Keeps the caret in view, laying out the shown part only when it changed.
    void scrollToCaret();
    int caretAt(double pointerX) const;
    void placeParts();

    int size_;
    hx::String text_ = "";
    std::vector<uint32_t> chars_;
    std::vector<double> advance_; // advance_[i]: pen position before character i
    int caret_ = 0;
    int first_ = 0; // the first character in view
    int shownFirst_ = -1;
    int shownLast_ = -1;
    bool hasFocus_ = false;
    hx::Ref<FlxText> display_;
    hx::Ref<FlxSprite> caretSprite_;
};

} // namespace flixel
