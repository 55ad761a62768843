#pragma once
// The "Graphics" settings page: quality, anti-aliasing (with a preview character), shaders,
// GPU caching and the frame rate.
#include "objects/Character.hpp"
#include "options/BaseOptionsMenu.hpp"

namespace options {

class GraphicsSettingsSubState : public BaseOptionsMenu {
    HX_CLASS(GraphicsSettingsSubState, BaseOptionsMenu)
    GraphicsSettingsSubState();

    hx::Ref<objects::Character> boyfriend;
    int antialiasingOption = 0;

    void onChangeAntiAliasing();
    void onChangeFramerate();
    void changeSelection(int change = 0) override;
};

} // namespace options
