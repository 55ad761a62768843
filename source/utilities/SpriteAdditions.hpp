#pragma once
// Methods the game adds to every sprite (flixel.FlxSprite's entry, so subclasses have them
// too). Scripts call them by name; each hands the sprite back for chaining.
#include "flixel/util/FlxAxes.hpp"
#include "flixel/util/FlxColor.hpp"
#include "hx/String.hpp"

namespace flixel {
class FlxObject;
class FlxSprite;
} // namespace flixel

namespace utilities {

class SpriteAdditions {
public:
    using FlxSprite = flixel::FlxSprite;

    // The frames of the Sparrow atlas `key`, the mods' description first.
    static FlxSprite* loadSparrowFrames(FlxSprite& sprite, const hx::String& key, const hx::String& library = {});
    // A 1 × 1 graphic scaled to width × height: a solid block without a bitmap that size.
    static FlxSprite* makeScaledGraphic(FlxSprite& sprite, double width, double height,
                                        flixel::FlxColor color = flixel::FlxColor::WHITE, bool unique = false,
                                        const hx::String& key = {});
    // Centres the sprite's hit box on the object's along `axes`.
    static FlxSprite* centerOnObject(FlxSprite& sprite, flixel::FlxObject& object, int axes = flixel::FlxAxes::XY);
};

} // namespace utilities
