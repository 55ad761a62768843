/*
 * Draws one week title, eases it towards its list slot on each update and alternates its colour
 * while flashing. The slot comes from targetY, which the list's owner changes, and the flashing
 * state is switched through its setter so that its timer restarts.
 */
#include "objects/MenuItem.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"

#include <cmath>

namespace objects {

MenuItem::MenuItem(double x, double y, hx::String weekName) : flixel::FlxSprite(x, y) {
    // A null week name is treated as an empty one when the path is built.
    loadGraphic(hx::Dynamic(backend::Paths::image(hx::String("storymenu/") + (weekName.isNull() ? "" : weekName))));
    set_antialiasing(backend::ClientPrefs::data->antialiasing);
}

bool MenuItem::set_isFlashing(bool value) {
    isFlashing = value;
    // Starting from zero makes the first step even, which is the flash colour already set below.
    _flashingElapsed = 0;
    set_color(value ? _flashColor : flixel::FlxColor(flixel::FlxColor::WHITE));
    return value;
}

void MenuItem::update(double elapsed) {
    flixel::FlxSprite::update(elapsed);
    const double target = targetY * 120 + 480;
    // The remaining distance shrinks exponentially, so two half steps land where one full step
    // does. With 0.1 s elapsed about 36% remains: 100 pixels away becomes about 36. A targetY of 1
    // aims at y 600.
    set_y(target + (y - target) * std::exp(-10.2 * elapsed));
    if (!isFlashing) return;
    _flashingElapsed += elapsed;
    // From the configured update rate, not the measured one, so the pace is the same everywhere.
    const auto n =
        static_cast<long long>(std::floor(_flashingElapsed * flixel::FlxG::get_updateFramerate() * flashes_ps));
    set_color(n % 2 == 0 ? _flashColor : flixel::FlxColor(flixel::FlxColor::WHITE));
}

HX_REGISTER {
    hx::bind<MenuItem>("objects.MenuItem")
        .extends<flixel::FlxSprite>()
        .var("targetY", &MenuItem::targetY)
        .prop("isFlashing", &MenuItem::isFlashing, nullptr, &MenuItem::set_isFlashing)
        .var("_flashingElapsed", &MenuItem::_flashingElapsed)
        .var("_flashColor", &MenuItem::_flashColor)
        .var("flashes_ps", &MenuItem::flashes_ps)
        .method("set_isFlashing", &MenuItem::set_isFlashing, hx::arg("value"))
        .method("update", &MenuItem::update, hx::arg("elapsed"))
        .constructor<double, double, hx::String>(hx::arg("x"), hx::arg("y"), hx::arg("weekName") = "");
}

} // namespace objects
