/*
 * Shows an animated mouse pointer sprite that idles until mouseInteract is set, then plays its
 * click animation.
 */
#include "objects/QUIB26Mouse.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "hx/Bind.hpp"

namespace objects {

QUIB26Mouse::QUIB26Mouse(double x, double y, hx::Ref<flixel::FlxCamera> camera, double scaleX, double scaleY)
    : flixel::FlxSprite(x, y) {
    // Falls back to the last camera in the list, which flixel draws over the others. With no
    // cameras the sprite keeps its default ones.
    if (!camera) {
        const hx::Ref<hx::Array>& list = flixel::FlxG::cameras->list;
        if (list && list->get_length() > 0) camera = list->get(list->get_length() - 1).as<flixel::FlxCamera>();
    }
    set_frames(backend::Paths::getSparrowAtlas("quib26mouse"));
    animation->addByPrefix("idle", "mouse", 6, true);
    animation->addByPrefix("click", "click", 6, true);
    animation->play("idle");
    if (camera) set_cameras(hx::Array::of(std::vector<hx::Ref<flixel::FlxCamera>>{camera}));
    // The hitbox is computed from the scale, so it has to be updated after it.
    scale->set(scaleX, scaleY);
    updateHitbox();
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
}

// The flag is read after the base update, so a switch to "click" first advances on the next frame.
// Nothing here goes back to "idle" when the flag clears.
void QUIB26Mouse::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);
    if (mouseInteract) animation->play("click");
}

HX_REGISTER {
    hx::bind<QUIB26Mouse>("objects.QUIB26Mouse")
        .extends<flixel::FlxSprite>()
        .var("mouseInteract", &QUIB26Mouse::mouseInteract)
        .method("update", &QUIB26Mouse::update, hx::arg("elapsed"))
        .constructor<double, double, hx::Ref<flixel::FlxCamera>, double, double>(
            hx::arg("x") = 0.0, hx::arg("y") = 0.0, hx::arg("camera") = nullptr, hx::arg("scaleX") = 0.4,
            hx::arg("scaleY") = 0.4);
}

} // namespace objects
