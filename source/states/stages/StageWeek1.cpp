/*
 * Registers the stage by name with its factory and create method, so it can be built from that
 * string.
 */
#include "states/stages/StageWeek1.hpp"

#include "backend/MusicBeatState.hpp"
#include "hx/Bind.hpp"

namespace states::stages {

HX_REGISTER {
    hx::bind<StageWeek1>("states.stages.StageWeek1")
        .extends<backend::BaseStage>()
        .factory([] { return backend::BaseStage::build<StageWeek1>(); })
        .method("create", &StageWeek1::create);
}

} // namespace states::stages
