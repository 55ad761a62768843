// The application shell: the window and stage, then Main, then the engine's frame loop until
// the window closes. Errors from the game are not caught here: they must reach the crash
// handler with the whole stack of the throw.
#include "Main.hpp"
#include "backend/DiscordClient.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/FlxState.hpp"
#include "lime/app/Application.hpp"
#include "openfl/Lib.hpp"

#include <cstdio>
#include <memory>
#include <stdexcept>

int main() {
    // Line by line into a log file or a pipe too, so a crash or a kill loses nothing printed.
    std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    std::unique_ptr<lime::Application> app;
    try {
        app = std::make_unique<lime::Application>();
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "QUIB26: %s\n", e.what());
        return 1;
    }
    lime::Window& window = app->window();
    openfl::Lib::setStage(hx::make<openfl::Stage>(window.get_width(), window.get_height()));
    Main::main();
    flixel::FlxG::game->run();
    backend::DiscordClient::onWindowClose();
    flixel::FlxG::game->shutDown();
    openfl::Lib::setStage(nullptr);
    return 0;
}
