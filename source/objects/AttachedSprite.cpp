/*
 * Builds a sprite from an atlas animation or a still image, then places it relative to its tracker
 * at each update. The tracker is assigned after construction; until then the sprite behaves as an
 * ordinary one fixed to the screen.
 */
#include "objects/AttachedSprite.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "hx/Bind.hpp"

namespace objects {

AttachedSprite::AttachedSprite(hx::String file, hx::String anim, hx::String library, bool loop)
    : flixel::FlxSprite(0, 0) {
    if (!anim.isNull()) {
        // The frames must be in place first, because addByPrefix looks for the prefix among them.
        set_frames(backend::Paths::getSparrowAtlas(file, library));
        animation->addByPrefix("idle", anim, 24, loop);
        animation->play("idle");
    } else if (!file.isNull()) {
        loadGraphic(hx::Dynamic(backend::Paths::image(file)));
    }
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
    scrollFactor->set(0, 0);
}

void AttachedSprite::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);
    if (!sprTracker) return;
    // Reads the tracker as it stands now, so a tracker that updates later in the same frame is
    // followed one frame behind.
    setPosition(sprTracker->x + xAdd, sprTracker->y + yAdd);
    scrollFactor->set(sprTracker->scrollFactor->x, sprTracker->scrollFactor->y);
    if (copyAngle) set_angle(sprTracker->angle + angleAdd);
    // While the flag is on, an alpha set by hand is overwritten here; a tracker at 0.5 with a
    // multiplier of 0.6 gives 0.3.
    if (copyAlpha) set_alpha(sprTracker->alpha * alphaMult);
    if (copyVisible) set_visible(sprTracker->visible);
}

HX_REGISTER {
    hx::bind<AttachedSprite>("objects.AttachedSprite")
        .extends<flixel::FlxSprite>()
        .var("sprTracker", &AttachedSprite::sprTracker)
        .var("xAdd", &AttachedSprite::xAdd)
        .var("yAdd", &AttachedSprite::yAdd)
        .var("angleAdd", &AttachedSprite::angleAdd)
        .var("alphaMult", &AttachedSprite::alphaMult)
        .var("copyAngle", &AttachedSprite::copyAngle)
        .var("copyAlpha", &AttachedSprite::copyAlpha)
        .var("copyVisible", &AttachedSprite::copyVisible)
        .constructor<hx::String, hx::String, hx::String, bool>(hx::arg("file") = nullptr, hx::arg("anim") = nullptr,
                                                               hx::arg("library") = nullptr, hx::arg("loop") = false);
}

} // namespace objects
