#pragma once
// Key events as the display server timed them. SDL stamps an event when the program reads it,
// which is a frame late for a key that went down while the frame was busy; the X server stamps
// it when the key went down. Everything X-specific the event pump needs is here.
#include <cstdint>
#include <optional>

union SDL_Event;
struct SDL_Window;

namespace lime {

struct ServerKeyTime {
    bool down = false;
    uint32_t ms = 0; // the server's milliseconds
};

// The descriptor of the connection to `window`'s X server, with the server's key events routed
// to the queue as window-system messages; -1 when the window is not on X.
int watchServer(SDL_Window* window);
// The server's time of the key event SDL reports next, read from its window-system message.
std::optional<ServerKeyTime> serverKeyTime(const SDL_Event& event);
// The stamp of a key event read at `readMs` that the server timed at `serverMs`: the server's
// millisecond when it counts on this machine's monotonic clock, as a local X server does (it is
// then not after the read and not long before it), else the read's.
uint32_t keyStamp(uint32_t serverMs, uint32_t readMs);

} // namespace lime
