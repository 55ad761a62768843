#pragma once
// The editors menu's entry: for now its title and the way back to the older list menu.
#include "backend/MusicBeatState.hpp"

namespace states::editors {

class MasterEditorMenu : public backend::MusicBeatState {
    HX_CLASS(MasterEditorMenu, backend::MusicBeatState)
    MasterEditorMenu() = default;

    void create() override;
    void update(double elapsed) override;
};

} // namespace states::editors
