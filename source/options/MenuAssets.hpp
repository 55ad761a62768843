#pragma once
// The options screens' one-shot sounds (full volume unless told otherwise) and their
// backgrounds: a picture centred on the screen, smoothed as the settings say.
#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"

namespace options {

inline void playMenuSound(const char* key, double volume = 1) {
    flixel::FlxG::sound->play(hx::Dynamic(backend::Paths::sound(key)), volume);
}

inline hx::Ref<flixel::FlxSprite> centredPicture(const char* key) {
    auto picture = hx::make<flixel::FlxSprite>();
    picture->loadGraphic(hx::Dynamic(backend::Paths::image(key)));
    picture->set_antialiasing(backend::ClientPrefs::data->antialiasing);
    picture->screenCenter();
    return picture;
}

} // namespace options
