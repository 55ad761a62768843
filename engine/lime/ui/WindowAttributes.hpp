#pragma once
// How the window and its GL surface are made. The defaults are the project's own settings.
#include <cstdint>
#include <string>

namespace lime {

struct WindowAttributes {
    std::string title = "QUIB26";
    int width = 1280;
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;
    bool borderless = false;
    bool alwaysOnTop = false;
    bool maximized = false;
    bool minimized = false;
    bool hidden = false;
    bool allowHighDPI = false;
    bool depthBuffer = true;
    bool stencilBuffer = true;
    int colorDepth = 32;
    int antialiasing = 0;
    uint32_t background = 0x000000;
    bool vsync = false;
    // Until the game object is on the stage; the engine then sets its own draw rate.
    int frameRate = 30;
};

} // namespace lime
