/*
 * Shows one credits picture with its own music, jolts its slant once a second, and leaves for the
 * main menu on the back key. The create method has to run first, since the interval code uses the
 * picture it makes. Leaving is a chain started by goodbye: a short wait, then the music and camera
 * fades, then the new state. The stop flag keeps that chain from being started twice by update.
 */
#include "states/CreditsState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Bind.hpp"
#include "states/MainQUIB.hpp"
#include "states/MenuEffects.hpp"

namespace states {

using backend::Paths;
using flixel::FlxG;

CreditsState::CreditsState(hx::Dynamic transIn, hx::Dynamic transOut)
    : MusicBeatState(std::move(transIn), std::move(transOut)) {}

void CreditsState::create() {
    Paths::clearStoredMemory();
    backend::DiscordClient::changePresence("QUIB 26 - DEVELOPMENT TEAM");
    persistentUpdate = true;
    bg = hx::make<flixel::FlxSkewedSprite>(0, 0, hx::Dynamic(Paths::image("credits")));
    // Centring uses the unscaled size and so comes before setGraphicSize. The width of 0 passed
    // there means that it follows from the height in proportion; at a game width of 1280 the
    // height is 725.
    bg->set_x((FlxG::width - bg->get_width()) * 0.5);
    bg->set_y((FlxG::height - bg->get_height()) * 0.5);
    // Scaled about its centre: the hit box stays, so the picture stays centred.
    bg->setGraphicSize(0, FlxG::width - 555);
    bg->set_antialiasing(backend::ClientPrefs::data->antialiasing);
    add(bg);
    FlxG::sound->playMusic(hx::Dynamic(Paths::music("Creditstheme")));
    MusicBeatState::create();
    Paths::clearUnusedMemory();
}

void CreditsState::update(double elapsed) {
    // The screen stays up for over a second after the key press, and without the flag further
    // presses would stack more timers and fades.
    if (get_controls()->get_BACK() && !stop) goodbye();
    MusicBeatState::update(elapsed);
    _intervalTimer += elapsed;
    // Whole seconds are taken off one by one, so a slow frame of 2.5 seconds slants the picture
    // twice and carries 0.5 over.
    while (_intervalTimer >= 1) {
        _intervalTimer -= 1;
        onInterval();
    }
}

void CreditsState::onInterval() {
    bg->skew->x = FlxG::random->float_(-0.7, 0.7);
    bg->skew->y = FlxG::random->float_(-0.7, 0.7);
}

void CreditsState::goodbye() {
    stop = true;
    FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
    menuEffects::zoomBy(0.9, 2);
    // After 0.4 seconds both fades start together. The music is silent after 0.7 seconds and the
    // camera black after 1, so the menu music and the state change come in behind a black screen.
    hx::make<flixel::FlxTimer>()->start(0.4, [](flixel::FlxTimer*) {
        if (FlxG::sound->music) FlxG::sound->music->fadeOut(0.7, 0);
        FlxG::camera->fade(0xFF000000, 1, false, [] {
            FlxG::sound->playMusic(hx::Dynamic(Paths::music("freakyMenu")));
            FlxG::switchState(hx::make<MainQUIB>());
        });
    });
}

HX_REGISTER {
    using S = CreditsState;
    hx::bind<S>("states.CreditsState")
        .extends<backend::MusicBeatState>()
        .var("bg", &S::bg)
        .var("_intervalTimer", &S::_intervalTimer)
        .var("stop", &S::stop)
        .method("onInterval", &S::onInterval)
        .method("goodbye", &S::goodbye)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states
