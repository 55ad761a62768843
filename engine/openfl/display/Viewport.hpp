#pragma once
// Where the game area sits in the window: scaled by one factor to fit and centred, so a
// game size fitted to the window at start-up fills it, and a later resize letterboxes.
namespace openfl {

class DisplayObject;

struct Viewport {
    double x = 0;
    double y = 0;
    double scale = 1;

    static Viewport fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight);
    // Places a node drawn in game coordinates.
    void applyTo(DisplayObject& node) const;
};

} // namespace openfl
