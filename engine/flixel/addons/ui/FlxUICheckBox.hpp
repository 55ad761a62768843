#pragma once
// A check box with a label. A click on the box or the label (press and release over it)
// toggles `checked`, then calls callback(), then raises "click_check_box" (data: the new
// `checked`). The label wraps inside labelWidth and keeps its line breaks.
#include "flixel/addons/ui/FlxUIGroup.hpp"
#include "flixel/text/FlxText.hpp"

#include <functional>

namespace flixel {

class FlxUICheckBox : public FlxUIGroup {
    HX_CLASS(FlxUICheckBox, FlxUIGroup)
    // `box` and `check` take anything loadGraphic takes; null draws the kit's own.
    FlxUICheckBox(double x = 0, double y = 0, const hx::Dynamic& box = nullptr, const hx::Dynamic& check = nullptr,
                  hx::String label = "", int labelWidth = 100, hx::Ref<hx::Array> params = nullptr,
                  std::function<void()> callback = nullptr);

    hx::Ref<FlxSprite> box;
    hx::Ref<FlxSprite> mark;
    std::function<void()> callback;

    bool get_checked() const { return checked_; }
    bool set_checked(bool value);
    hx::String get_text() const { return label_->get_text(); }
    hx::String set_text(hx::String value) { return label_->set_text(std::move(value)); }
    hx::Ref<FlxText> getLabel() const { return label_; }

    void update(double elapsed) override;
    bool set_visible(bool value) override;
    void destroy() override;

private:
    hx::Ref<FlxText> label_;
    bool checked_ = false;
    bool pressed_ = false;
};

} // namespace flixel
