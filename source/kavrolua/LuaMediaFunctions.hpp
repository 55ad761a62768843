#pragma once
// Script functions for dialogue and cut-scene videos, the music and tagged sounds that tell
// every Lua script ("onSoundFinished") when they have played to their end.
namespace kavrolua {

class LuaMediaFunctions {
public:
    // Adds the group to the core function table (done once at start-up).
    static void provide();
};

} // namespace kavrolua
