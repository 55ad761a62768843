#pragma once
// Script functions for the sprites scripts make and any sprite of the scene: creating, animating,
// showing and removing them, size, place, camera, blend, overlap, pixel colours and bar colours.
namespace kavrolua {

class LuaSpriteFunctions {
public:
    // Adds the group to the core function table (done once at start-up).
    static void provide();
};

} // namespace kavrolua
