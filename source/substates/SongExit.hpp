#pragma once
// The way out of a song to the menus that the pause menu and the game-over screen share. The
// menus are reached by registered name.
#include "flixel/FlxState.hpp"

#include <string_view>

namespace substates {

class SongExit {
public:
    // A new state of the registered class, or null (with a trace line) when none is registered.
    static hx::Ref<flixel::FlxState> makeState(std::string_view className);
    // Run counters reset, the top mod back, the story menu after a story song and free play
    // otherwise, with the menu music at once while the fade runs.
    static void toMenu();
};

} // namespace substates
