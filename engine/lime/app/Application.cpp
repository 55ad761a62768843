#include "lime/app/Application.hpp"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace lime {

Application* Application::current_ = nullptr;

Application::Application(Config config) : config_(std::move(config)) {
    if (current_) throw std::runtime_error("an application is already running");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    try {
        window_ = std::make_unique<Window>(config_.window);
        events_ = std::make_unique<EventPump>();
    } catch (...) {
        SDL_Quit();
        throw;
    }
    current_ = this;
}

Application::~Application() {
    current_ = nullptr;
    // Controllers and the window go before SDL does.
    events_.reset();
    window_.reset();
    SDL_Quit();
}

} // namespace lime
