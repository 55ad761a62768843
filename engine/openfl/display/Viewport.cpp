/*
 * Computes the placement of the game area and writes it to a node.
 */
#include "openfl/display/Viewport.hpp"

#include "openfl/display/DisplayObject.hpp"

#include <algorithm>

namespace openfl {

Viewport Viewport::fit(int windowWidth, int windowHeight, int gameWidth, int gameHeight) {
    // Also keeps the divisions below from a zero divisor.
    if (gameWidth <= 0 || gameHeight <= 0) return {};
    const double scale =
        std::min(static_cast<double>(windowWidth) / gameWidth, static_cast<double>(windowHeight) / gameHeight);
    // A 1280x720 game in a 1920x1200 window gets scale 1.5, x 0 and y 60.
    return {(windowWidth - gameWidth * scale) / 2, (windowHeight - gameHeight * scale) / 2, scale};
}

void Viewport::applyTo(DisplayObject& node) const {
    node.x = x;
    node.y = y;
    node.scaleX = node.scaleY = scale;
}

} // namespace openfl
