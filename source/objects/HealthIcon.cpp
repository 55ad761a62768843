/*
 * Loads a two-frame icon strip by character name and keeps it aligned with a tracked sprite. A
 * change of icon picks the file, cuts the strip, works out centring offsets and then refreshes the
 * hitbox, whose override applies those offsets. The offsets therefore have to be in place before
 * the hitbox call.
 */
#include "objects/HealthIcon.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "hx/Bind.hpp"

#include <cmath>

namespace objects {

using backend::Paths;

namespace {

bool iconExists(const hx::String& name) {
    return Paths::fileExists("images/" + name + ".png", "IMAGE");
}

} // namespace

HealthIcon::HealthIcon(hx::String newChar, bool isPlayer, bool allowGPU)
    : flixel::FlxSprite(0, 0), isOldIcon(newChar == "bf-old"), isPlayer(isPlayer) {
    // isPlayer is already initialised here, which matters because changeIcon reads it to mirror
    // the frames.
    changeIcon(newChar, allowGPU);
    scrollFactor->set(0, 0);
}

void HealthIcon::changeIcon(hx::String newChar, bool allowGPU) {
    // The name starts as "", so asking for an empty name on a new icon returns here with no
    // picture loaded.
    if (newChar == character) return;
    // Paths refuses names that would leave the content trees, so such a name gets the face.
    hx::String name = "icons/" + newChar;
    // For "bf" the order is icons/bf, icons/icon-bf, then icons/icon-face.
    if (!iconExists(name)) name = "icons/icon-" + newChar;
    if (!iconExists(name)) name = "icons/icon-face";

    hx::Ref<flixel::FlxGraphic> graphic = Paths::image(name, {}, allowGPU);
    if (graphic) {
        loadGraphic(hx::Dynamic(graphic), true, static_cast<int>(std::floor(graphic->get_width() / 2.0)),
                    graphic->get_height());
    } else {
        // Not even the face is there: no picture rather than a frame of nothing.
        loadGraphic(hx::Dynamic());
    }
    // A 400 × 200 strip has 200 × 200 frames, giving offsets of 25 and 25; 150 × 150 frames give
    // 0.
    iconOffsets = hx::Array::of(std::vector<double>{(get_width() - 150) / 2, (get_height() - 150) / 2});
    updateHitbox();
    if (graphic) {
        // The rate of 0 keeps the animation from advancing by itself. It is named after the
        // requested character even when the face was loaded instead.
        animation->add(newChar, {0, 1}, 0, false, isPlayer);
        animation->play(newChar);
    }
    character = newChar;
    set_antialiasing(newChar.view().ends_with("-pixel") ? false : backend::ClientPrefs::data->antialiasing);
}

void HealthIcon::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);
    // A tracked sprite at x 100 with width 200 puts the icon at x 312.
    if (sprTracker) setPosition(sprTracker->x + sprTracker->get_width() + 12, sprTracker->y - 30);
}

void HealthIcon::updateHitbox() {
    flixel::FlxSprite::updateHitbox();
    // The base call has just set its own offset, which is replaced here. A cleared array counts as
    // no offset.
    offset->x = iconOffsets ? iconOffsets->get(0).asFloat() : 0;
    offset->y = iconOffsets ? iconOffsets->get(1).asFloat() : 0;
}

HX_REGISTER {
    hx::bind<HealthIcon>("objects.HealthIcon")
        .extends<flixel::FlxSprite>()
        .var("sprTracker", &HealthIcon::sprTracker)
        .var("isOldIcon", &HealthIcon::isOldIcon)
        .var("isPlayer", &HealthIcon::isPlayer)
        .var("char", &HealthIcon::character)
        .var("iconOffsets", &HealthIcon::iconOffsets)
        .method("changeIcon", &HealthIcon::changeIcon, hx::arg("char"), hx::arg("allowGPU") = true)
        .method("getCharacter", &HealthIcon::getCharacter)
        .constructor<hx::String, bool, bool>(hx::arg("char") = "bf", hx::arg("isPlayer") = false,
                                             hx::arg("allowGPU") = true);
}

} // namespace objects
