/*
 * Adds tracking to the bitmap-font text: each update first moves the group to the tracked sprite
 * plus an offset, then runs the normal text update.
 */
#include "objects/AttachedText.hpp"

#include "hx/Bind.hpp"

namespace objects {

AttachedText::AttachedText(hx::String text, double offsetX, double offsetY, bool bold, double scale)
    : Alphabet(0, 0, text, bold), offsetX(offsetX), offsetY(offsetY) {
    // The menu easing in Alphabet::update runs after the tracking and would pull the text away
    // from its sprite.
    isMenuItem = false;
    // The base constructor has already laid the text out at scale 1, so rows wrap by their
    // unscaled width and are only resized here.
    setScale(scale);
}

void AttachedText::update(double elapsed) {
    if (sprTracker) {
        setPosition(sprTracker->x + offsetX, sprTracker->y + offsetY);
        if (copyVisible) set_visible(sprTracker->visible);
        if (copyAlpha) set_alpha(sprTracker->alpha);
    }
    Alphabet::update(elapsed);
}

HX_REGISTER {
    hx::bind<AttachedText>("objects.AttachedText")
        .extends<Alphabet>()
        .var("offsetX", &AttachedText::offsetX)
        .var("offsetY", &AttachedText::offsetY)
        .var("sprTracker", &AttachedText::sprTracker)
        .var("copyVisible", &AttachedText::copyVisible)
        .var("copyAlpha", &AttachedText::copyAlpha)
        .method("update", &AttachedText::update, hx::arg("elapsed"))
        .constructor<hx::String, double, double, bool, double>(hx::arg("text") = "", hx::arg("offsetX") = 0.0,
                                                               hx::arg("offsetY") = 0.0, hx::arg("bold") = false,
                                                               hx::arg("scale") = 1.0);
}

} // namespace objects
