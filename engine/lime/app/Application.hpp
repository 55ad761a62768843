#pragma once
// The platform shell: SDL up, the configured window with its GL context, and the event
// queue. One exists at a time; the frame loop that drives it belongs to the engine.
// Its owner holds it (a unique_ptr); it keeps one count on itself so script references
// never delete it.
#include "hx/Class.hpp"
#include "hx/Map.hpp"
#include "lime/app/Config.hpp"
#include "lime/app/EventPump.hpp"
#include "lime/ui/Window.hpp"

#include <memory>

namespace lime {

class Application : public hx::Object {
    HX_CLASS(Application, hx::Object)
    // Throws std::runtime_error when SDL or the window cannot start.
    explicit Application(Config config = {});
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    ~Application() override;

    static Application* current() { return current_; }

    const Config& config() const { return config_; }
    // The configuration's identity by key: "company", "file", "name", "packageName", "title",
    // "version", "build".
    hx::Ref<hx::StringMap> get_meta() const;
    Window& window() { return *window_; }
    EventPump& events() { return *events_; }

private:
    static Application* current_;
    Config config_;
    std::unique_ptr<EventPump> events_;
    std::unique_ptr<Window> window_;
};

} // namespace lime
