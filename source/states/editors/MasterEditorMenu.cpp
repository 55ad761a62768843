#include "states/editors/MasterEditorMenu.hpp"

#include "backend/Controls.hpp"
#include "hx/Bind.hpp"
#include "objects/Alphabet.hpp"
#include "states/MainMenuState.hpp"

namespace states::editors {

void MasterEditorMenu::create() {
    auto title = hx::make<objects::Alphabet>(0, 0, "Editors", true);
    title->screenCenter();
    add(title);
    MusicBeatState::create();
}

void MasterEditorMenu::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (get_controls()->get_BACK()) MusicBeatState::switchState(hx::make<MainMenuState>());
}

HX_REGISTER {
    hx::bind<MasterEditorMenu>("states.editors.MasterEditorMenu").extends<backend::MusicBeatState>().constructor<>();
}

} // namespace states::editors
