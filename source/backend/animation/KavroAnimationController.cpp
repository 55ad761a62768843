/*
 * Supplies an animation controller whose playback can ignore the game-wide animation speed. update
 * scales the elapsed time and passes it to the base class's advance; make creates the controller
 * for a given sprite.
 */
#include "backend/animation/KavroAnimationController.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "hx/Bind.hpp"

namespace backend::animation {

KavroAnimationController::KavroAnimationController(flixel::FlxSprite* sprite) : FlxAnimationController(sprite) {}

hx::Ref<flixel::FlxAnimationController> KavroAnimationController::make(flixel::FlxSprite* owner) {
    return hx::make<KavroAnimationController>(owner);
}

void KavroAnimationController::update(double elapsed) {
    // Without a current animation there is no time to advance, so the scaling is skipped.
    if (!get_curAnim()) {
        followPrerotated();
        return;
    }
    // With timeScale 2 and a global scale of 0.5, 0.1 advances by 0.1; without followGlobalSpeed,
    // by 0.2.
    const double speed = followGlobalSpeed ? timeScale * flixel::FlxG::animationTimeScale : timeScale;
    advance(elapsed * speed);
}

HX_REGISTER {
    using C = KavroAnimationController;
    hx::bind<C>("backend.animation.KavroAnimationController")
        .extends<flixel::FlxAnimationController>()
        .var("followGlobalSpeed", &C::followGlobalSpeed)
        .method("update", &C::update, hx::arg("elapsed"))
        .constructor<flixel::FlxSprite*>(hx::arg("sprite"));
}

} // namespace backend::animation
