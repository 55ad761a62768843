#include "lime/app/Application.hpp"

#include "hx/Bind.hpp"

#include <SDL2/SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <stdexcept>

namespace lime {

namespace {

// The GL driver takes megabytes for a big batch every frame and frees them after the draw. By
// default glibc would give that memory back to the system each time (unmapped or trimmed) and
// fault it in again the next frame; it stays in the heap instead. Setting these ends glibc's own
// threshold tuning, so the mapping threshold is set too, to the ceiling that tuning reaches.
void keepFrameMemory() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 64 << 20);
#endif
}

} // namespace

Application* Application::current_ = nullptr;

Application::Application(Config config) : config_(std::move(config)) {
    if (current_) throw std::runtime_error("an application is already running");
    keepFrameMemory();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    try {
        window_ = std::make_unique<Window>(config_.window);
        events_ = std::make_unique<EventPump>(window_->handle());
    } catch (...) {
        SDL_Quit();
        throw;
    }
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
