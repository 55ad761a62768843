#pragma once
// Stage files and what they decide for the next play state.
#include "hx/String.hpp"

namespace backend {

class StageData {
public:
    // The asset folder the last stage file named, for the next hand-over only (null: none).
    static hx::String forceNextDirectory;
};

} // namespace backend
