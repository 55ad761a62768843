/*
 * Builds a scenery sprite in one of two forms, chosen by whether an animation list is given, and
 * replays the idle animation on request. The idle name stays null for a still image, and dance
 * relies on that to do nothing.
 */
#include "objects/BGSprite.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "hx/Bind.hpp"

namespace objects {

BGSprite::BGSprite(hx::String image, double x, double y, double scrollX, double scrollY,
                   std::optional<std::vector<hx::String>> animArray, bool loop)
    : flixel::FlxSprite(x, y) {
    if (animArray) {
        set_frames(backend::Paths::getSparrowAtlas(image));
        for (const hx::String& anim : *animArray) {
            // The prefix doubles as the animation's name, so the same string finds the frames and
            // plays them.
            animation->addByPrefix(anim, anim, 24, loop);
            // True only until a name is stored, so of "sway" and "jump" the first becomes the idle
            // animation and starts playing.
            if (idleAnim.isNull()) {
                idleAnim = anim;
                animation->play(anim);
            }
        }
    } else {
        if (!image.isNull()) loadGraphic(hx::Dynamic(backend::Paths::image(image)));
        // With no animation to advance, the sprite is left out of its group's updates.
        active = false;
    }
    scrollFactor->set(scrollX, scrollY);
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
}

void BGSprite::dance(bool force) {
    // Unforced, an idle animation that is still running carries on instead of restarting.
    if (!idleAnim.isNull()) animation->play(idleAnim, force);
}

HX_REGISTER {
    hx::bind<BGSprite>("objects.BGSprite")
        .extends<flixel::FlxSprite>()
        .var("idleAnim", &BGSprite::idleAnim)
        .method("dance", &BGSprite::dance, hx::arg("force") = false)
        .factory(
            [](hx::String image, double x, double y, double scrollX, double scrollY, const hx::Dynamic& animArray,
               bool loop) {
                std::optional<std::vector<hx::String>> names;
                // A null array must stay absent to select the still image; an empty script array
                // becomes an empty list and selects the atlas.
                if (!animArray.isNull()) names = hx::Convert<std::vector<hx::String>>::from(animArray);
                return hx::make<BGSprite>(std::move(image), x, y, scrollX, scrollY, std::move(names), loop);
            },
            hx::arg("image"), hx::arg("x") = 0, hx::arg("y") = 0, hx::arg("scrollX") = 1, hx::arg("scrollY") = 1,
            hx::arg("animArray") = nullptr, hx::arg("loop") = false);
}

} // namespace objects
