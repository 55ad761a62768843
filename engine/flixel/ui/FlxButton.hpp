#pragma once
// A clickable text button: a framed box with a centred label. A left click (press and release
// over it, on any of its cameras) calls onUp.
#include "flixel/FlxSprite.hpp"
#include "flixel/text/FlxText.hpp"

#include <functional>

namespace flixel {

class FlxButton : public FlxSprite {
    HX_CLASS(FlxButton, FlxSprite)
    explicit FlxButton(double x = 0, double y = 0, hx::String text = nullptr, std::function<void()> onClick = nullptr);

    static constexpr int NORMAL = 0;
    static constexpr int HIGHLIGHT = 1;
    static constexpr int PRESSED = 2;

    hx::Ref<FlxText> label;
    int status = NORMAL;
    std::function<void()> onUp;

    hx::String get_text() const;
    hx::String set_text(hx::String value);

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;

private:
    bool mouseOver();
    void placeLabel();
};

} // namespace flixel
