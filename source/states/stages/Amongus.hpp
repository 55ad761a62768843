#pragma once
// The build's own stage: a white backdrop with the game camera hidden, a strip that slides left
// through the song, walking legs, and a figure on the HUD that slides in at the start and out,
// fading, at step 32.
#include "backend/BaseStage.hpp"
#include "objects/BGSprite.hpp"

namespace states::stages {

class Amongus : public backend::BaseStage {
    HX_CLASS(Amongus, backend::BaseStage)

    hx::Ref<objects::BGSprite> amongus;
    hx::Ref<objects::BGSprite> beam;

    void create() override;
    void createPost() override;
    void stepHit() override;
};

} // namespace states::stages
