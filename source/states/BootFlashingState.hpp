#pragma once
// The flashing-lights warning, shown at start-up until the player has confirmed it once.
// A plain screen for now: the menus replace it with the full one.
#include "backend/MusicBeatState.hpp"

namespace states {

class BootFlashingState : public backend::MusicBeatState {
    HX_CLASS(BootFlashingState, backend::MusicBeatState)
    BootFlashingState() = default;

    void create() override;
    void update(double elapsed) override;

private:
    bool leaving_ = false;
};

} // namespace states
