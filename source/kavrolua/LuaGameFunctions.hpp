#pragma once
// Script functions that steer the song: preloading, chart events, countdown and ending, leaving
// the song, character positions and dances, the cameras' effects, the rating shown and the mouse.
namespace kavrolua {

class LuaGameFunctions {
public:
    // Adds the group to the core function table (done once at start-up).
    static void provide();
};

} // namespace kavrolua
