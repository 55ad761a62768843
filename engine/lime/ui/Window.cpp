/*
 * Opens the game window with an OpenGL 3.3 core context and wraps SDL's calls for its title, size,
 * fullscreen state and buffer swap. The constructor runs in a fixed order: surface attributes,
 * window, context, swap interval. Size and fullscreen are read from SDL on each call rather than
 * stored, so they follow changes the desktop makes. alert() reports to stderr and, on a real
 * desktop, through MessageBox.
 */
#include "lime/ui/Window.hpp"

#include "hx/Bind.hpp"
#include "lime/ui/MessageBox.hpp"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace lime {

namespace {

// Must run before the window is created, because SDL chooses the pixel format from these
// attributes.
void requestSurface(const WindowAttributes& a) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ACCELERATED_VISUAL, 1);
    // A depth of 32 asks for 8 bits in each channel; anything lower, 24 included, asks for 5-6-5
    // without alpha.
    const int channel = a.colorDepth >= 32 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.colorDepth >= 32 ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.colorDepth >= 32 ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBuffer ? 8 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.antialiasing > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.antialiasing);
}

Uint32 windowFlags(const WindowAttributes& a) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Desktop fullscreen covers the screen at its current resolution and switches no display mode.
    if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
    if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (a.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    return flags;
}

} // namespace

Window::Window(const WindowAttributes& a) : frameRate_(a.frameRate) {
    requestSurface(a);
    window_ = SDL_CreateWindow(a.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, a.width, a.height,
                               windowFlags(a));
    if (!window_) throw std::runtime_error(std::string("cannot create the window: ") + SDL_GetError());
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        // Copied before the window is destroyed, since later SDL calls may replace the error text.
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("cannot create an OpenGL 3.3 core context: " + error);
    }
    SDL_GL_MakeCurrent(window_, context_);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(a.vsync ? 1 : 0);
    // Application owns the window through a unique_ptr; this extra count keeps script references
    // from deleting it.
    retain();
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
}

std::string Window::get_title() const {
    return SDL_GetWindowTitle(window_);
}

void Window::set_title(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

bool Window::get_fullscreen() const {
    // SDL's desktop fullscreen flag contains this bit, so the test holds for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::set_fullscreen(bool fullscreen) {
    if (fullscreen != get_fullscreen())
        SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Window::get_width() const {
    int w = 0;
    // Measured in window units, which can be fewer than the drawable's pixels when high DPI is
    // allowed.
    SDL_GetWindowSize(window_, &w, nullptr);
    return w;
}

int Window::get_height() const {
    int h = 0;
    SDL_GetWindowSize(window_, nullptr, &h);
    return h;
}

void Window::resize(int width, int height) {
    // A change of size comes back as an SDL event, which EventPump queues as WindowResize.
    SDL_SetWindowSize(window_, width, height);
}

int Window::displayRefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it does not know it, so callers get 60 then and on failure,
    // never zero.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void Window::alert(const std::string& message, const std::string& title) const {
    // Written first, so the text is out even if no box can be shown.
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), message.c_str());
    const char* driver = SDL_GetCurrentVideoDriver();
    // These two drivers, like having no driver, mean there is no desktop to show a box on.
    const bool canShow = driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    // Setting the variable to any value, even an empty one, turns the box off. Otherwise this call
    // blocks until the box is closed.
    if (canShow && !std::getenv("KAVRO_NO_ALERT")) MessageBox::showError(title, message);
}

void Window::swapBuffers() {
    SDL_GL_SwapWindow(window_);
}

HX_REGISTER {
    hx::bind<Window>("lime.ui.Window")
        .prop("title", &Window::get_title, [](Window& w, const std::string& title) { w.set_title(title); })
        .prop("fullscreen", &Window::get_fullscreen, &Window::set_fullscreen)
        .prop("width", &Window::get_width)
        .prop("height", &Window::get_height)
        .prop("frameRate", &Window::get_frameRate, &Window::set_frameRate)
        .prop("displayRefreshRate", &Window::displayRefreshRate)
        .method("resize", &Window::resize, hx::arg("width"), hx::arg("height"))
        .method("alert", &Window::alert, hx::arg("message") = "", hx::arg("title") = "");
}

} // namespace lime
