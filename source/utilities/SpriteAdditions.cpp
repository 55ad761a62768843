/*
 * Adds chainable helpers to the sprite class for scripts. Each is a static function whose first
 * parameter is the sprite, which the registration below binds as a method on it.
 */
#include "utilities/SpriteAdditions.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"

namespace utilities {

using flixel::FlxAxes;
using flixel::FlxSprite;

FlxSprite* SpriteAdditions::loadSparrowFrames(FlxSprite& sprite, const hx::String& key, const hx::String& library) {
    sprite.set_frames(backend::Paths::getSparrowAtlas(key, library, true));
    return &sprite;
}

FlxSprite* SpriteAdditions::makeScaledGraphic(FlxSprite& sprite, double width, double height, flixel::FlxColor color,
                                              bool unique, const hx::String& key) {
    sprite.makeGraphic(1, 1, color, unique, key);
    sprite.scale->set(width, height);
    // Without this the hit box would stay 1 × 1; after it, a 200 by 50 block also measures 200 by
    // 50.
    sprite.updateHitbox();
    return &sprite;
}

// Uses the current hit box sizes, so scale the sprite first. An object at x 100 and 300 wide puts
// a 100 wide sprite at 200; a sprite wider than the object sticks out equally on both sides.
FlxSprite* SpriteAdditions::centerOnObject(FlxSprite& sprite, flixel::FlxObject& object, int axes) {
    // Only the four axis values count; anything else moves nothing.
    if (axes == FlxAxes::X || axes == FlxAxes::XY)
        sprite.set_x(object.x + (object.get_width() - sprite.get_width()) * 0.5);
    if (axes == FlxAxes::Y || axes == FlxAxes::XY)
        sprite.set_y(object.y + (object.get_height() - sprite.get_height()) * 0.5);
    return &sprite;
}

HX_REGISTER {
    hx::bind<FlxSprite>()
        .method("loadSparrowFrames", &SpriteAdditions::loadSparrowFrames, hx::arg("key"), hx::arg("library") = nullptr)
        .method("makeScaledGraphic", &SpriteAdditions::makeScaledGraphic, hx::arg("width"), hx::arg("height"),
                hx::arg("color") = flixel::FlxColor::WHITE, hx::arg("unique") = false, hx::arg("key") = nullptr)
        .method("centerOnObject", &SpriteAdditions::centerOnObject, hx::arg("object"), hx::arg("axes") = FlxAxes::XY);
}

} // namespace utilities
