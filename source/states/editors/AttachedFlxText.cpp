/*
 * Once sprTracker is set, a position, angle or alpha given to the text directly lasts only until
 * its next update; lasting shifts belong in xAdd and yAdd.
 */
#include "states/editors/AttachedFlxText.hpp"

#include "hx/Bind.hpp"
#include "openfl/display/BitmapData.hpp"

namespace states::editors {

AttachedFlxText::AttachedFlxText(double x, double y, double fieldWidth, hx::String text, int size, bool embeddedFont)
    : flixel::FlxText(x, y, fieldWidth, std::move(text), size, embeddedFont) {}

AttachedFlxText::~AttachedFlxText() = default;

void AttachedFlxText::update(double elapsed) {
    flixel::FlxText::update(elapsed);
    if (!sprTracker) return;
    // The offsets are not rotated with the sprite: an xAdd of 10 stays 10 to the right at any
    // angle. A sprite moved later in the same frame is followed one update later.
    setPosition(sprTracker->x + xAdd, sprTracker->y + yAdd);
    set_angle(sprTracker->angle);
    set_alpha(sprTracker->alpha);
}

HX_REGISTER {
    hx::bind<AttachedFlxText>("states.editors.AttachedFlxText")
        .extends<flixel::FlxText>()
        .constructor<double, double, double, hx::String, int, bool>(
            hx::arg("x") = 0, hx::arg("y") = 0, hx::arg("fieldWidth") = 0, hx::arg("text") = nullptr,
            hx::arg("size") = 8, hx::arg("embeddedFont") = true)
        .var("sprTracker", &AttachedFlxText::sprTracker)
        .var("xAdd", &AttachedFlxText::xAdd)
        .var("yAdd", &AttachedFlxText::yAdd);
}

} // namespace states::editors
