// The game's window with an empty frame loop until the window is closed.
#include "lime/app/Application.hpp"
#include "lime/system/System.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/OpenGLRenderer.hpp"

#include <SDL2/SDL_timer.h>

#include <cstdio>
#include <exception>

int main() {
    try {
        lime::Application app;
        lime::Window& window = app.window();
        openfl::Lib::setStage(hx::make<openfl::Stage>(window.get_width(), window.get_height()));
        openfl::Stage& stage = *openfl::Lib::get_stage();
        openfl::OpenGLRenderer renderer;
        double last = lime::System::getTimer();
        for (bool running = true; running;) {
            app.events().pump();
            lime::Event event;
            while (app.events().poll(event)) {
                if (event.type == lime::EventType::WindowClose || event.type == lime::EventType::Quit) running = false;
                stage.handleEvent(event);
            }
            const double now = lime::System::getTimer();
            stage.enterFrame(static_cast<int>(now - last));
            last = now;
            stage.renderFrame(renderer);
            window.swapBuffers();
            // vsync is off: pace the loop to the window's frame rate.
            const double spent = lime::System::getTimer() - now;
            const double budget = 1000.0 / window.get_frameRate();
            if (spent < budget) SDL_Delay(static_cast<Uint32>(budget - spent));
        }
        openfl::Lib::setStage(nullptr);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "QUIB26: %s\n", e.what());
        return 1;
    }
    return 0;
}
