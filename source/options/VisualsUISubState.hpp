#pragma once
// The "Visuals and UI" settings page: opacities, the HUD, flashing lights and the FPS counter.
#include "options/BaseOptionsMenu.hpp"

namespace options {

class VisualsUISubState : public BaseOptionsMenu {
    HX_CLASS(VisualsUISubState, BaseOptionsMenu)
    VisualsUISubState();

    void onChangeFPSCounter();
};

} // namespace options
