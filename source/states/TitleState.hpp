#pragma once
// The title screen. A plain screen for now: the menus replace it with the full one.
#include "backend/MusicBeatState.hpp"

namespace states {

class TitleState : public backend::MusicBeatState {
    HX_CLASS(TitleState, backend::MusicBeatState)
    TitleState() = default;

    void create() override;
};

} // namespace states
