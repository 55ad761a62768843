#pragma once
// A sprite that follows another with fixed offsets, taking over its scroll factor and, as asked,
// its angle, alpha and visibility, after its own update every frame.
#include "flixel/FlxSprite.hpp"

namespace objects {

class AttachedSprite : public flixel::FlxSprite {
    HX_CLASS(AttachedSprite, flixel::FlxSprite)
    // With `anim`, the atlas `file` with an "idle" animation of that prefix; else the still
    // image `file`; with neither, an empty sprite.
    explicit AttachedSprite(hx::String file = nullptr, hx::String anim = nullptr, hx::String library = nullptr,
                            bool loop = false);

    hx::Ref<flixel::FlxSprite> sprTracker;
    double xAdd = 0;
    double yAdd = 0;
    double angleAdd = 0;
    double alphaMult = 1;
    bool copyAngle = true;
    bool copyAlpha = true;
    bool copyVisible = false;

    void update(double elapsed) override;
};

} // namespace objects
