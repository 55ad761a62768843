/*
 * Creates the shared application on first use and pumps its events for tests that wait on one.
 */
#include "Headless.hpp"

#include <SDL2/SDL_timer.h>

#include <cstdlib>
#include <memory>

namespace testing_engine {

lime::Application& application() {
    static std::unique_ptr<lime::Application> app = [] {
        // Set before the application is built; the final 0 keeps a value already in the
        // environment.
        setenv("KAVRO_NO_ALERT", "1", 0);
        return std::make_unique<lime::Application>();
    }();
    return *app;
}

bool waitForEvent(const std::function<bool(const lime::Event&)>& match, lime::Event* found) {
    lime::EventPump& events = application().events();
    for (int attempt = 0; attempt < 400; ++attempt) {
        events.pump();
        lime::Event event;
        // Events that do not match are consumed and lost.
        while (events.poll(event)) {
            if (match(event)) {
                if (found) *found = event;
                return true;
            }
        }
        // 400 waits of 5 ms give up after about two seconds.
        SDL_Delay(5);
    }
    return false;
}

} // namespace testing_engine
