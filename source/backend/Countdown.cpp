/*
 * Registers the countdown ticks by name, in the enum's order.
 */
#include "backend/Countdown.hpp"

#include "hx/Bind.hpp"

namespace backend {

HX_REGISTER {
    hx::bindEnum<Countdown>("backend.Countdown", {"THREE", "TWO", "ONE", "GO", "START"});
}

} // namespace backend
