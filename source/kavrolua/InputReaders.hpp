#pragma once
// The raw keyboard, game-pad and bound-action readers scripts call by name. Lua and HScript
// share these, so both languages read input alike.
#include "hx/Dynamic.hpp"

namespace kavrolua {

class InputReaders {
public:
    enum class State { JustPressed, Pressed, JustReleased };

    // The key list's field of that exact (upper-case) name: a Bool, or null when there is none.
    static hx::Dynamic keyboard(const hx::String& name, State state);
    // The name upper-cased among the game-pad inputs; unknown is NONE, which no pad has.
    static bool anyGamepad(const hx::String& name, State state);
    // A stick axis of the pad in that slot, 0 without a pad.
    static double gamepadAnalogX(int id, bool leftStick);
    static double gamepadAnalogY(int id, bool leftStick);
    // The pad's button-list field of that name as given: true only for a Bool true.
    static bool gamepad(int id, const hx::String& name, State state);
    // The name lower-cased: the four lanes, else an action of the shared Controls.
    static bool key(const hx::String& name, State state);
};

} // namespace kavrolua
