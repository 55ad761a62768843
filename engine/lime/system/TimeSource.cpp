#include "lime/system/TimeSource.hpp"

#include <SDL2/SDL_timer.h>

namespace lime {

uint32_t TimeSource::ticks() {
    if (!held_) return SDL_GetTicks();
    // SDL's ticks are 32-bit milliseconds and wrap the same way.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(at_.time_since_epoch()).count());
}

void TimeSource::hold(Clock::time_point at) {
    held_ = true;
    at_ = at;
}

void TimeSource::release() {
    held_ = false;
}

} // namespace lime
