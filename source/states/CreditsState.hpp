#pragma once
// The credits: one picture over its own music, slanted anew once a second, and a zoom-and-fade
// way back to the build's main menu.
#include "backend/MusicBeatState.hpp"
#include "flixel/addons/effects/FlxSkewedSprite.hpp"

namespace states {

class CreditsState : public backend::MusicBeatState {
    HX_CLASS(CreditsState, backend::MusicBeatState)
    explicit CreditsState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    hx::Ref<flixel::FlxSkewedSprite> bg;
    double _intervalTimer = 0;
    bool stop = false;

    void create() override;
    void update(double elapsed) override;
    void onInterval();
    void goodbye();
};

} // namespace states
