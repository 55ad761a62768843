#pragma once
// The options hub's entry: for now its title and the way back, to the song when it was opened
// from the pause menu, else to the build's main menu.
#include "backend/MusicBeatState.hpp"

namespace options {

class OptionsState : public backend::MusicBeatState {
    HX_CLASS(OptionsState, backend::MusicBeatState)
    explicit OptionsState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    static bool onPlayState;
    static int curSelected;

    void create() override;
    void update(double elapsed) override;
};

} // namespace options
