#pragma once
// The engine's key codes. Stored bindings hold these numbers, so they never change: one fixed
// table ties each to its name and to the SDL scancodes that produce it.
#include "hx/Class.hpp"
#include "hx/Map.hpp"
#include "hx/String.hpp"

#include <string_view>
#include <vector>

namespace flixel {

class FlxKey {
public:
    static constexpr int ANY = -2;
    static constexpr int NONE = -1;
    static constexpr int A = 65, B = 66, C = 67, D = 68, E = 69, F = 70, G = 71, H = 72, I = 73, J = 74, K = 75, L = 76,
                         M = 77, N = 78, O = 79, P = 80, Q = 81, R = 82, S = 83, T = 84, U = 85, V = 86, W = 87, X = 88,
                         Y = 89, Z = 90;
    static constexpr int ZERO = 48, ONE = 49, TWO = 50, THREE = 51, FOUR = 52, FIVE = 53, SIX = 54, SEVEN = 55,
                         EIGHT = 56, NINE = 57;
    static constexpr int F1 = 112, F2 = 113, F3 = 114, F4 = 115, F5 = 116, F6 = 117, F7 = 118, F8 = 119, F9 = 120,
                         F10 = 121, F11 = 122, F12 = 123;
    static constexpr int NUMPADZERO = 96, NUMPADONE = 97, NUMPADTWO = 98, NUMPADTHREE = 99, NUMPADFOUR = 100,
                         NUMPADFIVE = 101, NUMPADSIX = 102, NUMPADSEVEN = 103, NUMPADEIGHT = 104, NUMPADNINE = 105,
                         NUMPADMULTIPLY = 106, NUMPADPLUS = 107, NUMPADMINUS = 109, NUMPADPERIOD = 110,
                         NUMPADSLASH = 111, NUMLOCK = 144;
    static constexpr int BACKSPACE = 8, TAB = 9, ENTER = 13, SHIFT = 16, CONTROL = 17, ALT = 18, BREAK = 19,
                         CAPSLOCK = 20, ESCAPE = 27, SPACE = 32, PAGEUP = 33, PAGEDOWN = 34, END = 35, HOME = 36,
                         LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, PRINTSCREEN = 44, INSERT = 45, DELETE = 46,
                         WINDOWS = 91, MENU = 93, SCROLL_LOCK = 145;
    static constexpr int SEMICOLON = 186, PLUS = 187, COMMA = 188, MINUS = 189, PERIOD = 190, SLASH = 191,
                         GRAVEACCENT = 192, LBRACKET = 219, BACKSLASH = 220, RBRACKET = 221, QUOTE = 222;
    // Every named code (ANY and NONE aside) is below this.
    static constexpr int CODE_LIMIT = 256;

    // Name (any case) → code; an unknown name is NONE.
    static int fromString(const hx::String& name);
    // Code → upper-case name, "" for a code without one.
    static hx::String toString(int code);
    // The exact upper-case name only, as scripts reach key lists by field name.
    static bool find(std::string_view name, int& code);

    static hx::Ref<hx::IntMap> get_toStringMap();
    static hx::Ref<hx::StringMap> get_fromStringMap();

    // NONE for a scancode no key maps; the left and right modifier keys give one code.
    static int fromScancode(int scancode);
    // The main scancode of a key (the left one of a modifier pair), 0 when none.
    static int toScancode(int code);

    // The named codes in ascending order, ANY and NONE left out.
    static const std::vector<int>& codes();
};

} // namespace flixel
