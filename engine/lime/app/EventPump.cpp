/*
 * Turns SDL events into the engine's own queue and waits out the rest of a frame without missing
 * input. pump() stamps each event and lets translate() fill it in or reject it; poll() then hands
 * events out, oldest first. sleepUntil() pumps as it waits, woken by the display connection or by
 * short naps. Key events take their time from the window-system message SDL sends just before
 * them, which translate() holds in serverKey_ until the key event comes.
 */
#include "lime/app/EventPump.hpp"

#include "lime/system/TimeSource.hpp"

#include <SDL2/SDL.h>

#include <poll.h>

#include <algorithm>

namespace lime {

// Without a window watchServer() gives -1, and sleepUntil() then falls back to naps.
EventPump::EventPump(SDL_Window* window) : server_(watchServer(window)) {}

EventPump::~EventPump() {
    // Closing pads needs SDL still running, so the pump must be destroyed before SDL_Quit.
    for (auto& [id, controller] : controllers_)
        SDL_GameControllerClose(controller);
}

void EventPump::pump() {
    SDL_Event in;
    while (SDL_PollEvent(&in)) {
        Event out;
        // Read anew for each event; translate() may replace it with the server's time for a key.
        out.timestamp = TimeSource::ticks();
        if (translate(in, out)) queue_.push_back(std::move(out));
    }
}

void EventPump::sleepUntil(std::chrono::steady_clock::time_point until) {
    using namespace std::chrono_literals;
    using Clock = std::chrono::steady_clock;
    // What the connection already holds wakes no poll; without a connection to watch, or with
    // game pads that SDL polls, the wait goes in naps of a millisecond.
    pump();
    // The time left is worked out again on each pass, since a wake-up for input ends the poll
    // early. A time already past skips the loop, but the pump above has still run.
    for (auto left = until - Clock::now(); left > Clock::duration::zero(); left = until - Clock::now()) {
        const bool napping = server_ < 0 || !controllers_.empty();
        // With 5 ms left and a pad connected the step is 1 ms; with no pad and a live connection
        // it is the full 5 ms.
        const auto step =
            std::chrono::duration_cast<std::chrono::nanoseconds>(napping ? std::min<Clock::duration>(left, 1ms) : left);
        // ppoll wants seconds and nanoseconds apart: 2.5 ms becomes 0 s and 2500000 ns.
        const timespec timeout{static_cast<time_t>(step.count() / 1000000000),
                               static_cast<long>(step.count() % 1000000000)};
        pollfd connection{server_, POLLIN, 0};
        // With a count of 0 the descriptor is ignored and ppoll is a plain timed sleep.
        const int ready = ppoll(&connection, server_ < 0 ? 0 : 1, &timeout, nullptr);
        // A connection that went away would wake every poll at once.
        if (ready > 0 && (connection.revents & (POLLERR | POLLHUP | POLLNVAL))) server_ = -1;
        // A nap pumps even when the poll timed out, because pad input does not show on the
        // connection.
        if (ready > 0 || napping) pump();
    }
}

bool EventPump::poll(Event& out) {
    if (queue_.empty()) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

bool EventPump::translate(const SDL_Event& in, Event& out) {
    switch (in.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        out.type = in.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
        // The held time is used only if it is for the same direction, press or release, and
        // keyStamp() finds it believable: a server time of 1000 read at 1012 stamps the event
        // 1000. It is dropped either way, so it cannot leak into a later key.
        if (serverKey_ && serverKey_->down == (in.type == SDL_KEYDOWN))
            out.timestamp = keyStamp(serverKey_->ms, out.timestamp);
        serverKey_.reset();
        out.scancode = in.key.keysym.scancode;
        out.keycode = in.key.keysym.sym;
        out.modifiers = in.key.keysym.mod;
        out.repeat = in.key.repeat != 0;
        return true;
    }
    case SDL_SYSWMEVENT:
        // The server's time of the key event SDL reports right after this message.
        if (auto key = serverKeyTime(in)) serverKey_ = key;
        // The message only carries a time for the next key event and is not queued itself.
        return false;
    case SDL_TEXTINPUT:
        out.type = EventType::TextInput;
        out.text = in.text.text;
        return true;
    case SDL_MOUSEMOTION:
        out.type = EventType::MouseMove;
        out.x = in.motion.x;
        out.y = in.motion.y;
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        out.type = in.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
        out.x = in.button.x;
        out.y = in.button.y;
        out.button = in.button.button;
        return true;
    case SDL_MOUSEWHEEL:
        out.type = EventType::MouseWheel;
        out.wheelX = in.wheel.preciseX;
        out.wheelY = in.wheel.preciseY;
        return true;
    case SDL_CONTROLLERDEVICEADDED: {
        // The added event carries a device index; everything after it carries an instance id.
        SDL_GameController* controller = SDL_GameControllerOpen(in.cdevice.which);
        // A pad that cannot be opened would send no buttons, so its arrival is not reported.
        if (!controller) return false;
        out.type = EventType::ControllerAdded;
        out.controller = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        // The pad's name tells its model (PS4, XInput, …) to the input layer.
        if (const char* name = SDL_GameControllerName(controller)) out.text = name;
        controllers_[out.controller] = controller;
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED:
        out.type = EventType::ControllerRemoved;
        out.controller = in.cdevice.which;
        // The removal is queued even for a pad that is not in the map; the lookup only guards the
        // close.
        if (auto it = controllers_.find(out.controller); it != controllers_.end()) {
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
        }
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        out.type =
            in.type == SDL_CONTROLLERBUTTONDOWN ? EventType::ControllerButtonDown : EventType::ControllerButtonUp;
        out.controller = in.cbutton.which;
        out.button = in.cbutton.button;
        return true;
    case SDL_CONTROLLERAXISMOTION:
        out.type = EventType::ControllerAxis;
        out.controller = in.caxis.which;
        out.axis = in.caxis.axis;
        out.axisValue = in.caxis.value;
        return true;
    case SDL_WINDOWEVENT:
        switch (in.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: // also sent for resizes the program asks for
            out.type = EventType::WindowResize;
            out.x = in.window.data1;
            out.y = in.window.data2;
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.type = EventType::FocusGained;
            return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.type = EventType::FocusLost;
            return true;
        case SDL_WINDOWEVENT_CLOSE:
            out.type = EventType::WindowClose;
            return true;
        default:
            return false;
        }
    case SDL_QUIT:
        out.type = EventType::Quit;
        return true;
    // Rejected events are dropped by pump() and never reach the queue.
    default:
        return false;
    }
}

} // namespace lime
