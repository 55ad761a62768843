#pragma once
// One frame of a screen as the game runs it (keys, update, draw submission and render), and
// keys pressed and let go between frames.
#include "flixel/FlxBasic.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "lime/app/Event.hpp"

#include <SDL2/SDL_scancode.h>

namespace bench {

constexpr double FRAME = 1 / 60.0;

inline void frame(flixel::FlxBasic& screen) {
    flixel::FlxG::keys->update();
    screen.update(FRAME);
    flixel::FlxG::cameras->lock();
    screen.draw();
    flixel::FlxG::cameras->render();
}

inline void key(SDL_Scancode scancode, bool down) {
    lime::Event event;
    event.type = down ? lime::EventType::KeyDown : lime::EventType::KeyUp;
    event.scancode = scancode;
    flixel::FlxG::keys->handleEvent(event);
}

} // namespace bench
