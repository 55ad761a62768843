#pragma once
// The stage "stage" in code: its scenery comes from its stage file and scripts, so it adds none.
#include "backend/BaseStage.hpp"

namespace states::stages {

class StageWeek1 : public backend::BaseStage {
    HX_CLASS(StageWeek1, backend::BaseStage)

    void create() override {}
};

} // namespace states::stages
