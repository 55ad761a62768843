#pragma once
// The animated tick box beside an on/off row: it follows the row's label and plays its
// checking or unchecking transition when its value is assigned, settling when that ends.
#include "flixel/FlxSprite.hpp"

namespace objects {

class CheckboxThingie : public flixel::FlxSprite {
    HX_CLASS(CheckboxThingie, flixel::FlxSprite)
    explicit CheckboxThingie(double x = 0, double y = 0, bool checked = false);

    hx::Ref<flixel::FlxSprite> sprTracker;
    bool daValue = false;
    bool copyAlpha = true;
    double offsetX = 0;
    double offsetY = 0;

    bool set_daValue(bool check);
    void animationFinished(hx::String name);
    void update(double elapsed) override;

private:
    void playWithOffset(const char* name, double offsetX, double offsetY);
    bool showing(std::string_view a, std::string_view b) const;
};

} // namespace objects
