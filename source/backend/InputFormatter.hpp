#pragma once
// The short labels the binding rows show for key codes and game-pad inputs.
#include "hx/String.hpp"

namespace backend {

class InputFormatter {
public:
    static hx::String getKeyName(int key);
    // Named for the model of the first active pad.
    static hx::String getGamepadName(int button);
};

} // namespace backend
