#pragma once
// Drains SDL's queue into our own, opening game controllers as they arrive so that
// their buttons report. Tests push events straight into the queue.
#include "lime/app/Event.hpp"

#include <deque>
#include <unordered_map>

union SDL_Event;
struct _SDL_GameController;

namespace lime {

class EventPump {
public:
    EventPump() = default;
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;
    ~EventPump();

    // Moves every pending SDL event into the queue.
    void pump();
    bool poll(Event& out);
    void push(Event event) { queue_.push_back(std::move(event)); }
    size_t pending() const { return queue_.size(); }

private:
    bool translate(const SDL_Event& in, Event& out);

    std::deque<Event> queue_;
    std::unordered_map<int, _SDL_GameController*> controllers_;
};

} // namespace lime
