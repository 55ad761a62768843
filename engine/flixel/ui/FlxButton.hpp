#pragma once
// The standard text button: 80 × 20, a face for each state (normal, pointer over, pressed) and
// a label drawn over it. A press and a release both over the button call onUp on the
// release. The label follows the button's position, cameras, scroll factor and alpha; it keeps
// the 80 px width it was made with when the button is resized, so callers that resize a button
// move its label with labelOffsets (or give it a width of their own).
#include "flixel/FlxSprite.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/ArrayOf.hpp"

#include <functional>

namespace flixel {

class FlxButton : public FlxSprite {
    HX_CLASS(FlxButton, FlxSprite)
    static constexpr int NORMAL = 0;
    static constexpr int HIGHLIGHT = 1;
    static constexpr int PRESSED = 2;

    FlxButton(double x = 0, double y = 0, hx::String text = nullptr, std::function<void()> onClick = nullptr);

    hx::Ref<FlxText> label;
    // One point per state: where the label sits relative to the button.
    hx::ArrayOf<FlxPoint> labelOffsets;
    std::function<void()> onUp;
    int get_status() const { return status_; }

    hx::String get_text() const { return label ? label->get_text() : hx::String(); }
    hx::String set_text(hx::String value);

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    void placeLabel();

    int status_ = NORMAL;
    bool pressed_ = false;
};

} // namespace flixel
