#pragma once
// A slider bound by name to a numeric field of an object: a press and drag on the track or the
// handle sets value = min + fraction × (max − min), clamped and rounded to `decimals`, writes
// the field, then calls callback(value). While not dragged it reads the field every frame, so
// the handle follows changes made by code. A field the object lacks, or one that is no number,
// leaves the slider its own value (logged once).
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/text/FlxText.hpp"

#include <functional>

namespace flixel {

class FlxSlider : public FlxSpriteGroup {
    HX_CLASS(FlxSlider, FlxSpriteGroup)
    FlxSlider(hx::Ref<hx::Object> object, hx::String varString, double x = 0, double y = 0, double minValue = 0,
              double maxValue = 10, int width = 100, int height = 15, int thickness = 3,
              FlxColor color = FlxColor::WHITE, FlxColor handleColor = FlxColor::WHITE);

    hx::String varString;
    double minValue;
    double maxValue;
    int decimals = 2;
    std::function<void(double)> callback;

    hx::Ref<FlxSprite> body;
    hx::Ref<FlxSprite> handle;
    hx::Ref<FlxText> nameLabel;
    hx::Ref<FlxText> valueLabel;
    hx::Ref<FlxText> minLabel;
    hx::Ref<FlxText> maxLabel;

    double get_value() const { return value_; }
    double set_value(double value);
    bool get_dragging() const { return dragging_; }

    void update(double elapsed) override;
    void destroy() override;

protected:
    // The user moved the value (after the field and the callback).
    virtual void onChange() {}

private:
    bool readField(double& out);
    void writeField();
    double round(double value) const;
    void showValue();

    hx::Weak<hx::Object> object_;
    double value_ = 0;
    double shown_ = -1;
    bool shownOnce_ = false;
    bool dragging_ = false;
    int trackWidth_;
    int trackHeight_;
};

} // namespace flixel
