/*
 * Waits for a single accept press, plays the confirm sound and moves on to a new FreeplayState,
 * with allowedToSelect as the latch that scripts can also reach through the registration.
 */
#include "states/Thx.hpp"

#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "states/FreeplayState.hpp"

namespace states {

using flixel::FlxG;

Thx::Thx(hx::Dynamic transIn, hx::Dynamic transOut) : MusicBeatState(std::move(transIn), std::move(transOut)) {}


void Thx::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (!get_controls()->get_ACCEPT() || !allowedToSelect) return;
    // Cleared before the switch is requested, so an accept in a later frame of this state cannot
    // ask for a second one.
    allowedToSelect = false;
    FlxG::sound->play(hx::Dynamic(backend::Paths::sound("confirmMenu")));
    FlxG::switchState(hx::make<FreeplayState>());
}

HX_REGISTER {
    hx::bind<Thx>("states.Thx")
        .extends<backend::MusicBeatState>()
        .var("allowedToSelect", &Thx::allowedToSelect)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states
