#pragma once
// A story-menu character: the picture, idle animation and, when the file names a distinct one,
// confirm animation of a menu-character file.
#include "flixel/FlxSprite.hpp"

namespace objects {

class MenuCharacter : public flixel::FlxSprite {
    HX_CLASS(MenuCharacter, flixel::FlxSprite)
    explicit MenuCharacter(double x, hx::String character = "bf");

    // The id last applied; "" is an empty slot.
    hx::String character;
    bool hasConfirmAnimation = false;

    static hx::String DEFAULT_CHARACTER;

    void changeCharacter(hx::String character = "bf");

private:
    // The file of `id`: a mod's, the built-in one, else the default character's; "" when none.
    static hx::String findFile(const hx::String& id);
};

} // namespace objects
