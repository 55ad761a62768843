#pragma once
// Script functions for score, misses, hits and health, the mouse buttons and colour texts.
namespace kavrolua {

class LuaScoreFunctions {
public:
    // Adds the group to the core function table (done once at start-up).
    static void provide();
};

} // namespace kavrolua
