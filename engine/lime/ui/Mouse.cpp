/*
 * Shows and hides the pointer through SDL's cursor switch.
 */
#include "lime/ui/Mouse.hpp"

#include <SDL2/SDL.h>

namespace lime {

void Mouse::show() { SDL_ShowCursor(SDL_ENABLE); }
void Mouse::hide() { SDL_ShowCursor(SDL_DISABLE); }

} // namespace lime
