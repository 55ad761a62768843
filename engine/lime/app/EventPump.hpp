#pragma once
// Drains SDL's queue into our own, opening game controllers as they arrive so that
// their buttons report. Events are stamped on the engine's clock (TimeSource::ticks) when read,
// keys with the display server's own time where it has one. Tests push events straight into
// the queue.
#include "lime/app/Event.hpp"
#include "lime/app/ServerKeyTime.hpp"

#include <chrono>
#include <deque>
#include <optional>
#include <unordered_map>

union SDL_Event;
struct SDL_Window;
struct _SDL_GameController;

namespace lime {

class EventPump {
public:
    // `window`'s display connection is watched while the frame waits.
    explicit EventPump(SDL_Window* window = nullptr);
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;
    ~EventPump();

    // Moves every pending SDL event into the queue.
    void pump();
    // Returns at `until`, reading events the moment they arrive meanwhile, so input during the
    // frame limiter's wait is stamped when it happened.
    void sleepUntil(std::chrono::steady_clock::time_point until);
    bool poll(Event& out);
    void push(Event event) { queue_.push_back(std::move(event)); }
    size_t pending() const { return queue_.size(); }

private:
    bool translate(const SDL_Event& in, Event& out);

    std::deque<Event> queue_;
    std::unordered_map<int, _SDL_GameController*> controllers_;
    int server_ = -1; // the display connection's descriptor
    std::optional<ServerKeyTime> serverKey_;
};

} // namespace lime
