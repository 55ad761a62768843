#pragma once
// The engine's logical game-pad inputs. Stored bindings hold these numbers, so they never
// change. SDL's game-controller layer already maps every pad to one layout (A is the bottom
// face button), so the numbering is the same for every model.
#include "hx/Class.hpp"
#include "hx/Map.hpp"
#include "hx/String.hpp"

#include <string_view>

namespace flixel {

class FlxGamepadInputID {
public:
    static constexpr int ANY = -2;
    static constexpr int NONE = -1;
    static constexpr int A = 0, B = 1, X = 2, Y = 3, LEFT_SHOULDER = 4, RIGHT_SHOULDER = 5, BACK = 6, START = 7,
                         LEFT_STICK_CLICK = 8, RIGHT_STICK_CLICK = 9, GUIDE = 10;
    static constexpr int DPAD_UP = 11, DPAD_DOWN = 12, DPAD_LEFT = 13, DPAD_RIGHT = 14;
    // The analog triggers as buttons, past the digital threshold; SDL reports no separate
    // trigger buttons, so the _BUTTON inputs follow the same axes.
    static constexpr int LEFT_TRIGGER = 15, RIGHT_TRIGGER = 16, LEFT_TRIGGER_BUTTON = 17, RIGHT_TRIGGER_BUTTON = 18;
    static constexpr int EXTRA_0 = 19, EXTRA_1 = 20, EXTRA_2 = 21, EXTRA_3 = 22;
    // Named for bindings and labels; no SDL controller reports them as buttons.
    static constexpr int TILT_PITCH = 23, TILT_ROLL = 24, POINTER_X = 25, POINTER_Y = 26, DPAD = 27;
    // The sticks, for getXAxis / getYAxis.
    static constexpr int LEFT_ANALOG_STICK = 28, RIGHT_ANALOG_STICK = 29;
    static constexpr int LEFT_STICK_DIGITAL_UP = 34, LEFT_STICK_DIGITAL_RIGHT = 35, LEFT_STICK_DIGITAL_DOWN = 36,
                         LEFT_STICK_DIGITAL_LEFT = 37;
    static constexpr int RIGHT_STICK_DIGITAL_UP = 38, RIGHT_STICK_DIGITAL_RIGHT = 39, RIGHT_STICK_DIGITAL_DOWN = 40,
                         RIGHT_STICK_DIGITAL_LEFT = 41;
    // Every input is below this.
    static constexpr int ID_LIMIT = 42;

    // Name (any case) → id; an unknown name is NONE.
    static int fromString(const hx::String& name);
    // Id → upper-case name, "" for an id without one.
    static hx::String toString(int id);
    // The exact upper-case name only, as scripts reach button lists by field name.
    static bool find(std::string_view name, int& id);

    static hx::Ref<hx::IntMap> get_toStringMap();
    static hx::Ref<hx::StringMap> get_fromStringMap();
};

} // namespace flixel
