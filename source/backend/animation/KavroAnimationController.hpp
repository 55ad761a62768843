#pragma once
// The animation controller of notes, receptors, splashes and characters: its own time scale,
// and the engine's global animation speed unless told to ignore it.
#include "flixel/animation/FlxAnimationController.hpp"

namespace backend::animation {

class KavroAnimationController : public flixel::FlxAnimationController {
    HX_CLASS(KavroAnimationController, flixel::FlxAnimationController)
    explicit KavroAnimationController(flixel::FlxSprite* sprite = nullptr);

    bool followGlobalSpeed = true;

    // A sprite's controller from its construction on: FlxSprite(x, y, &KavroAnimationController::make).
    static hx::Ref<flixel::FlxAnimationController> make(flixel::FlxSprite* owner);

    void update(double elapsed) override;
};

} // namespace backend::animation
