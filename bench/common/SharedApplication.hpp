#pragma once
// The window of a benchmark program: SDL allows one, so every benchmark shares whichever was
// opened first, and it lives until the program ends.
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "lime/app/Application.hpp"

#include <cstdlib>
#include <memory>

namespace bench {

inline lime::Application& application() {
    static std::unique_ptr<lime::Application> own;
    if (lime::Application* current = lime::Application::current()) return *current;
    setenv("KAVRO_NO_ALERT", "1", 0); // no message boxes in a benchmark run
    own = std::make_unique<lime::Application>();
    return *own;
}

// The shared window with the game's 1280 × 720 space and fresh cameras, as the game's screens
// expect them.
inline void gameScreen() {
    application();
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    flixel::FlxG::cameras->reset();
}

} // namespace bench
