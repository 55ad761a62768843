/*
 * Brings up SDL, then the window, then the event pump, and takes them down in reverse. The static
 * current pointer marks the running application, refuses a second one and is what scripts read.
 * The frame loop reaches the window and the events through the object's accessors.
 */
#include "lime/app/Application.hpp"

#include "hx/Bind.hpp"
#include "lime/system/Heap.hpp"

#include <SDL2/SDL.h>

#include <stdexcept>

namespace lime {

Application* Application::current_ = nullptr;

Application::Application(Config config) : config_(std::move(config)) {
    if (current_) throw std::runtime_error("an application is already running");
    Heap::keepFrameMemory();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    // The destructor does not run when a constructor throws, so SDL is shut down here by hand.
    try {
        window_ = std::make_unique<Window>(config_.window);
        events_ = std::make_unique<EventPump>(window_->handle());
    } catch (...) {
        SDL_Quit();
        throw;
    }
    // Set last, so a failed start leaves no current application behind and another can be tried.
    current_ = this;
    retain();
}

Application::~Application() {
    current_ = nullptr;
    // Controllers and the window go before SDL does.
    events_.reset();
    window_.reset();
    SDL_Quit();
}

hx::Ref<hx::StringMap> Application::get_meta() const {
    auto meta = hx::make<hx::StringMap>();
    const std::pair<const char*, const std::string*> entries[] = {
        {"build", &config_.build},    {"company", &config_.company},         {"file", &config_.file},
        {"name", &config_.name},      {"packageName", &config_.packageName}, {"title", &config_.title},
        {"version", &config_.version}};
    for (const auto& [key, value] : entries)
        meta->set(key, hx::Dynamic(hx::String(*value)));
    return meta;
}

HX_REGISTER {
    hx::bind<Application>("lime.app.Application")
        .staticProp("current", &Application::current)
        .prop("window", [](Application& app) { return &app.window(); })
        .prop("meta", &Application::get_meta);
}

} // namespace lime
