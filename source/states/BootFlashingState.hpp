#pragma once
// The flashing-lights warning, shown at start-up until the player has confirmed it once: a
// timed build-up of shaking texts and sliding pictures, then one accept to the title screen.
#include "backend/MusicBeatState.hpp"
#include "flixel/addons/effects/FlxSkewedSprite.hpp"

#include <vector>

namespace states {

class BootFlashingState : public backend::MusicBeatState {
    HX_CLASS(BootFlashingState, backend::MusicBeatState)
    explicit BootFlashingState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    bool allowedToSelect = false;
    std::vector<hx::String> txt;
    hx::Ref<flixel::FlxSkewedSprite> logo;
    hx::Ref<flixel::FlxSkewedSprite> guys;
    double tmr = 0;
    bool ignoreInterval = false;
    double _intervalTimer = 0;

    void create() override;
    void update(double elapsed) override;
    void onInterval();
};

} // namespace states
