#pragma once
// Script functions on one named object: new images and atlases, midpoints and screen positions,
// and its place in the draw order of the current state.
namespace kavrolua {

class LuaGraphicFunctions {
public:
    // Adds the group to the core function table (done once at start-up).
    static void provide();
};

} // namespace kavrolua
