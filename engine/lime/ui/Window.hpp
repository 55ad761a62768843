#pragma once
// The game's one window and its OpenGL 3.3 core context. Its Application owns it; like the
// application it holds one count on itself.
#include "hx/Class.hpp"
#include "lime/ui/WindowAttributes.hpp"

#include <string>

struct SDL_Window;

namespace lime {

class Window : public hx::Object {
    HX_CLASS(Window, hx::Object)
    // Throws std::runtime_error when SDL cannot make the window or the context.
    explicit Window(const WindowAttributes& attributes);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window() override;

    std::string get_title() const;
    void set_title(const std::string& title);
    bool get_fullscreen() const;
    void set_fullscreen(bool fullscreen);
    // Client size in pixels (high-DPI is off, so window and drawable sizes agree).
    int get_width() const;
    int get_height() const;
    void resize(int width, int height);
    // The refresh rate of the window's display; 60 when the display does not say.
    int displayRefreshRate() const;
    int get_frameRate() const { return frameRate_; }
    void set_frameRate(int rate) { frameRate_ = rate; }

    // A message box; the text always goes to stderr too, and only there when no
    // display can show a box or KAVRO_NO_ALERT is set (tests and CI must not block).
    void alert(const std::string& message, const std::string& title) const;

    void swapBuffers();
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    int frameRate_;
};

} // namespace lime
