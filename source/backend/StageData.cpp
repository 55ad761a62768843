#include "backend/StageData.hpp"

#include "hx/Bind.hpp"

namespace backend {

hx::String StageData::forceNextDirectory;

HX_REGISTER {
    hx::bind<StageData>("backend.StageData").staticVar("forceNextDirectory", &StageData::forceNextDirectory);
}

} // namespace backend
