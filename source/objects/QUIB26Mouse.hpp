#pragma once
// The build's animated cursor picture for scripts: it idles, and loops its click animation
// once mouseInteract is set. The owner places it and switches back to idle.
#include "flixel/FlxSprite.hpp"

namespace flixel {
class FlxCamera;
}

namespace objects {

class QUIB26Mouse : public flixel::FlxSprite {
    HX_CLASS(QUIB26Mouse, flixel::FlxSprite)
    // Without a camera it draws on the one on top when it is made.
    explicit QUIB26Mouse(double x = 0, double y = 0, hx::Ref<flixel::FlxCamera> camera = nullptr, double scaleX = 0.4,
                         double scaleY = 0.4);

    bool mouseInteract = false;

    void update(double elapsed) override;
};

} // namespace objects
