#pragma once
// The flashing-lights warning, shown at start-up until the player has confirmed it once.
// A plain screen for now: the menus replace it with the full one.
#include "flixel/FlxState.hpp"

namespace states {

class BootFlashingState : public flixel::FlxState {
    HX_CLASS(BootFlashingState, flixel::FlxState)
    BootFlashingState() = default;

    void create() override;
    void update(double elapsed) override;

private:
    bool leaving_ = false;
};

} // namespace states
