#include "lime/app/ServerKeyTime.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

namespace lime {

namespace {

// Longer than any stall a frame makes; a server on another clock falls outside it but for one
// chance in a million.
constexpr uint32_t LONGEST_WAIT_MS = 5000;

} // namespace

int watchServer(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return ConnectionNumber(info.info.x11.display);
#else
    static_cast<void>(window);
    return -1;
#endif
}

std::optional<ServerKeyTime> serverKeyTime(const SDL_Event& event) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const XEvent& x = event.syswm.msg->msg.x11.event;
    if (x.type != KeyPress && x.type != KeyRelease) return std::nullopt;
    return ServerKeyTime{x.type == KeyPress, static_cast<uint32_t>(x.xkey.time)};
#else
    static_cast<void>(event);
    return std::nullopt;
#endif
}

uint32_t keyStamp(uint32_t serverMs, uint32_t readMs) {
    // Unsigned, so a server time after the read wraps far out of range too.
    return readMs - serverMs <= LONGEST_WAIT_MS ? serverMs : readMs;
}

} // namespace lime
