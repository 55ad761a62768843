#pragma once
// The "Gameplay" settings page: scrolling, assists, the hit sound and the timing windows.
#include "options/BaseOptionsMenu.hpp"

namespace options {

class GameplaySettingsSubState : public BaseOptionsMenu {
    HX_CLASS(GameplaySettingsSubState, BaseOptionsMenu)
    GameplaySettingsSubState();

    void onChangeAutoPause();
    void onChangeHitsoundVolume();
};

} // namespace options
