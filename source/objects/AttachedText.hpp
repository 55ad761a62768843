#pragma once
// Bitmap-font text that follows another sprite with an offset, optionally taking over its
// visibility and alpha.
#include "objects/Alphabet.hpp"

namespace objects {

class AttachedText : public Alphabet {
    HX_CLASS(AttachedText, Alphabet)
    explicit AttachedText(hx::String text = "", double offsetX = 0, double offsetY = 0, bool bold = false,
                          double scale = 1);

    double offsetX = 0;
    double offsetY = 0;
    hx::Ref<flixel::FlxSprite> sprTracker;
    bool copyVisible = true;
    bool copyAlpha = false;

    void update(double elapsed) override;
};

} // namespace objects
