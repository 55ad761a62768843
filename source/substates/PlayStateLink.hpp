#pragma once
// The overlays reach the running play state through its registered surface (fields and methods
// by name), so they need nothing of its C++ layout. Without a play state reads give null and
// writes and calls do nothing.
#include "hx/Dynamic.hpp"

#include <string_view>
#include <vector>

namespace flixel {
class FlxState;
}

namespace substates {

class PlayStateLink {
public:
    static hx::Dynamic instance();
    static hx::Dynamic get(std::string_view field);
    static void set(std::string_view field, const hx::Dynamic& value);
    static hx::Dynamic call(std::string_view method, std::vector<hx::Dynamic> args = {});

    // A new state of the registered class, or null (with a trace line) when none is registered.
    static hx::Ref<flixel::FlxState> makeState(std::string_view className);
    // Leaving a song for the menus: run counters reset, the top mod back, the story menu after a
    // story song and free play otherwise, with the menu music at once while the fade runs.
    static void exitToMenu();
};

} // namespace substates
