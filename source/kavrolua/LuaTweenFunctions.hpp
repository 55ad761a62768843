#pragma once
// Script functions for tweens and timers. Every tween and timer lives under a script-chosen
// tag in the play state's registries; its end calls back into every Lua script. An end removes
// its tag only while the tag still names that tween or timer, so a handler that registered a
// new one under the same tag keeps it.
namespace kavrolua {

class LuaTweenFunctions {
public:
    // Adds the group to the core function table (done once at start-up).
    static void provide();
};

} // namespace kavrolua
