/*
 * Ties each key's name, engine code and SDL scancodes together in one constant table and answers
 * the conversions between them from lookups built out of it. The first query builds the lookups,
 * and later ones share them read-only. Key events come in through the scancode lookup, scripts
 * through the names, and the keyboard walks the sorted code list to find the first key in a state.
 * A new key needs a constant in the header and a row in the table; the lookups and the script
 * constants follow from the row.
 */
#include "flixel/input/keyboard/FlxKey.hpp"

#include "flixel/input/InputCodeNames.hpp"
#include "hx/Bind.hpp"

#include <SDL2/SDL_scancode.h>

#include <algorithm>
#include <array>

namespace flixel {

namespace {

// One key. Both scancodes lead to the code, but only the main one is given back by toScancode.
// SDL_SCANCODE_UNKNOWN stands for no scancode.
struct KeyEntry {
    const char* name;
    int code;
    SDL_Scancode scancode;
    SDL_Scancode alternate; // the right-hand modifier, the keypad's ENTER
};

using K = FlxKey;
// Scancodes name positions on a US keyboard, so PLUS sits on the EQUALS key. BACKSLASH also has an
// alternate, the extra key of non-US keyboards. A real scancode may stand in one row only, as a
// later row would overwrite the earlier one in byScancode.
const KeyEntry table[] = {
    {"ANY", K::ANY, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    {"NONE", K::NONE, SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN},
    {"A", K::A, SDL_SCANCODE_A, SDL_SCANCODE_UNKNOWN},
    {"B", K::B, SDL_SCANCODE_B, SDL_SCANCODE_UNKNOWN},
    {"C", K::C, SDL_SCANCODE_C, SDL_SCANCODE_UNKNOWN},
    {"D", K::D, SDL_SCANCODE_D, SDL_SCANCODE_UNKNOWN},
    {"E", K::E, SDL_SCANCODE_E, SDL_SCANCODE_UNKNOWN},
    {"F", K::F, SDL_SCANCODE_F, SDL_SCANCODE_UNKNOWN},
    {"G", K::G, SDL_SCANCODE_G, SDL_SCANCODE_UNKNOWN},
    {"H", K::H, SDL_SCANCODE_H, SDL_SCANCODE_UNKNOWN},
    {"I", K::I, SDL_SCANCODE_I, SDL_SCANCODE_UNKNOWN},
    {"J", K::J, SDL_SCANCODE_J, SDL_SCANCODE_UNKNOWN},
    {"K", K::K, SDL_SCANCODE_K, SDL_SCANCODE_UNKNOWN},
    {"L", K::L, SDL_SCANCODE_L, SDL_SCANCODE_UNKNOWN},
    {"M", K::M, SDL_SCANCODE_M, SDL_SCANCODE_UNKNOWN},
    {"N", K::N, SDL_SCANCODE_N, SDL_SCANCODE_UNKNOWN},
    {"O", K::O, SDL_SCANCODE_O, SDL_SCANCODE_UNKNOWN},
    {"P", K::P, SDL_SCANCODE_P, SDL_SCANCODE_UNKNOWN},
    {"Q", K::Q, SDL_SCANCODE_Q, SDL_SCANCODE_UNKNOWN},
    {"R", K::R, SDL_SCANCODE_R, SDL_SCANCODE_UNKNOWN},
    {"S", K::S, SDL_SCANCODE_S, SDL_SCANCODE_UNKNOWN},
    {"T", K::T, SDL_SCANCODE_T, SDL_SCANCODE_UNKNOWN},
    {"U", K::U, SDL_SCANCODE_U, SDL_SCANCODE_UNKNOWN},
    {"V", K::V, SDL_SCANCODE_V, SDL_SCANCODE_UNKNOWN},
    {"W", K::W, SDL_SCANCODE_W, SDL_SCANCODE_UNKNOWN},
    {"X", K::X, SDL_SCANCODE_X, SDL_SCANCODE_UNKNOWN},
    {"Y", K::Y, SDL_SCANCODE_Y, SDL_SCANCODE_UNKNOWN},
    {"Z", K::Z, SDL_SCANCODE_Z, SDL_SCANCODE_UNKNOWN},
    {"ZERO", K::ZERO, SDL_SCANCODE_0, SDL_SCANCODE_UNKNOWN},
    {"ONE", K::ONE, SDL_SCANCODE_1, SDL_SCANCODE_UNKNOWN},
    {"TWO", K::TWO, SDL_SCANCODE_2, SDL_SCANCODE_UNKNOWN},
    {"THREE", K::THREE, SDL_SCANCODE_3, SDL_SCANCODE_UNKNOWN},
    {"FOUR", K::FOUR, SDL_SCANCODE_4, SDL_SCANCODE_UNKNOWN},
    {"FIVE", K::FIVE, SDL_SCANCODE_5, SDL_SCANCODE_UNKNOWN},
    {"SIX", K::SIX, SDL_SCANCODE_6, SDL_SCANCODE_UNKNOWN},
    {"SEVEN", K::SEVEN, SDL_SCANCODE_7, SDL_SCANCODE_UNKNOWN},
    {"EIGHT", K::EIGHT, SDL_SCANCODE_8, SDL_SCANCODE_UNKNOWN},
    {"NINE", K::NINE, SDL_SCANCODE_9, SDL_SCANCODE_UNKNOWN},
    {"F1", K::F1, SDL_SCANCODE_F1, SDL_SCANCODE_UNKNOWN},
    {"F2", K::F2, SDL_SCANCODE_F2, SDL_SCANCODE_UNKNOWN},
    {"F3", K::F3, SDL_SCANCODE_F3, SDL_SCANCODE_UNKNOWN},
    {"F4", K::F4, SDL_SCANCODE_F4, SDL_SCANCODE_UNKNOWN},
    {"F5", K::F5, SDL_SCANCODE_F5, SDL_SCANCODE_UNKNOWN},
    {"F6", K::F6, SDL_SCANCODE_F6, SDL_SCANCODE_UNKNOWN},
    {"F7", K::F7, SDL_SCANCODE_F7, SDL_SCANCODE_UNKNOWN},
    {"F8", K::F8, SDL_SCANCODE_F8, SDL_SCANCODE_UNKNOWN},
    {"F9", K::F9, SDL_SCANCODE_F9, SDL_SCANCODE_UNKNOWN},
    {"F10", K::F10, SDL_SCANCODE_F10, SDL_SCANCODE_UNKNOWN},
    {"F11", K::F11, SDL_SCANCODE_F11, SDL_SCANCODE_UNKNOWN},
    {"F12", K::F12, SDL_SCANCODE_F12, SDL_SCANCODE_UNKNOWN},
    {"NUMPADZERO", K::NUMPADZERO, SDL_SCANCODE_KP_0, SDL_SCANCODE_UNKNOWN},
    {"NUMPADONE", K::NUMPADONE, SDL_SCANCODE_KP_1, SDL_SCANCODE_UNKNOWN},
    {"NUMPADTWO", K::NUMPADTWO, SDL_SCANCODE_KP_2, SDL_SCANCODE_UNKNOWN},
    {"NUMPADTHREE", K::NUMPADTHREE, SDL_SCANCODE_KP_3, SDL_SCANCODE_UNKNOWN},
    {"NUMPADFOUR", K::NUMPADFOUR, SDL_SCANCODE_KP_4, SDL_SCANCODE_UNKNOWN},
    {"NUMPADFIVE", K::NUMPADFIVE, SDL_SCANCODE_KP_5, SDL_SCANCODE_UNKNOWN},
    {"NUMPADSIX", K::NUMPADSIX, SDL_SCANCODE_KP_6, SDL_SCANCODE_UNKNOWN},
    {"NUMPADSEVEN", K::NUMPADSEVEN, SDL_SCANCODE_KP_7, SDL_SCANCODE_UNKNOWN},
    {"NUMPADEIGHT", K::NUMPADEIGHT, SDL_SCANCODE_KP_8, SDL_SCANCODE_UNKNOWN},
    {"NUMPADNINE", K::NUMPADNINE, SDL_SCANCODE_KP_9, SDL_SCANCODE_UNKNOWN},
    {"NUMPADMINUS", K::NUMPADMINUS, SDL_SCANCODE_KP_MINUS, SDL_SCANCODE_UNKNOWN},
    {"NUMPADPLUS", K::NUMPADPLUS, SDL_SCANCODE_KP_PLUS, SDL_SCANCODE_UNKNOWN},
    {"NUMPADPERIOD", K::NUMPADPERIOD, SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_UNKNOWN},
    {"NUMPADMULTIPLY", K::NUMPADMULTIPLY, SDL_SCANCODE_KP_MULTIPLY, SDL_SCANCODE_UNKNOWN},
    {"NUMPADSLASH", K::NUMPADSLASH, SDL_SCANCODE_KP_DIVIDE, SDL_SCANCODE_UNKNOWN},
    {"NUMLOCK", K::NUMLOCK, SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_UNKNOWN},
    {"ALT", K::ALT, SDL_SCANCODE_LALT, SDL_SCANCODE_RALT},
    {"SHIFT", K::SHIFT, SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT},
    {"CONTROL", K::CONTROL, SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL},
    {"WINDOWS", K::WINDOWS, SDL_SCANCODE_LGUI, SDL_SCANCODE_RGUI},
    {"MENU", K::MENU, SDL_SCANCODE_APPLICATION, SDL_SCANCODE_UNKNOWN},
    {"ESCAPE", K::ESCAPE, SDL_SCANCODE_ESCAPE, SDL_SCANCODE_UNKNOWN},
    {"TAB", K::TAB, SDL_SCANCODE_TAB, SDL_SCANCODE_UNKNOWN},
    {"CAPSLOCK", K::CAPSLOCK, SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_UNKNOWN},
    {"SPACE", K::SPACE, SDL_SCANCODE_SPACE, SDL_SCANCODE_UNKNOWN},
    {"ENTER", K::ENTER, SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER},
    {"BACKSPACE", K::BACKSPACE, SDL_SCANCODE_BACKSPACE, SDL_SCANCODE_UNKNOWN},
    {"DELETE", K::DELETE, SDL_SCANCODE_DELETE, SDL_SCANCODE_UNKNOWN},
    {"INSERT", K::INSERT, SDL_SCANCODE_INSERT, SDL_SCANCODE_UNKNOWN},
    {"HOME", K::HOME, SDL_SCANCODE_HOME, SDL_SCANCODE_UNKNOWN},
    {"END", K::END, SDL_SCANCODE_END, SDL_SCANCODE_UNKNOWN},
    {"PAGEUP", K::PAGEUP, SDL_SCANCODE_PAGEUP, SDL_SCANCODE_UNKNOWN},
    {"PAGEDOWN", K::PAGEDOWN, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_UNKNOWN},
    {"UP", K::UP, SDL_SCANCODE_UP, SDL_SCANCODE_UNKNOWN},
    {"DOWN", K::DOWN, SDL_SCANCODE_DOWN, SDL_SCANCODE_UNKNOWN},
    {"LEFT", K::LEFT, SDL_SCANCODE_LEFT, SDL_SCANCODE_UNKNOWN},
    {"RIGHT", K::RIGHT, SDL_SCANCODE_RIGHT, SDL_SCANCODE_UNKNOWN},
    {"MINUS", K::MINUS, SDL_SCANCODE_MINUS, SDL_SCANCODE_UNKNOWN},
    {"PLUS", K::PLUS, SDL_SCANCODE_EQUALS, SDL_SCANCODE_UNKNOWN},
    {"COMMA", K::COMMA, SDL_SCANCODE_COMMA, SDL_SCANCODE_UNKNOWN},
    {"PERIOD", K::PERIOD, SDL_SCANCODE_PERIOD, SDL_SCANCODE_UNKNOWN},
    {"SLASH", K::SLASH, SDL_SCANCODE_SLASH, SDL_SCANCODE_UNKNOWN},
    {"BACKSLASH", K::BACKSLASH, SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSBACKSLASH},
    {"SEMICOLON", K::SEMICOLON, SDL_SCANCODE_SEMICOLON, SDL_SCANCODE_UNKNOWN},
    {"QUOTE", K::QUOTE, SDL_SCANCODE_APOSTROPHE, SDL_SCANCODE_UNKNOWN},
    {"LBRACKET", K::LBRACKET, SDL_SCANCODE_LEFTBRACKET, SDL_SCANCODE_UNKNOWN},
    {"RBRACKET", K::RBRACKET, SDL_SCANCODE_RIGHTBRACKET, SDL_SCANCODE_UNKNOWN},
    {"GRAVEACCENT", K::GRAVEACCENT, SDL_SCANCODE_GRAVE, SDL_SCANCODE_UNKNOWN},
    {"PRINTSCREEN", K::PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN, SDL_SCANCODE_UNKNOWN},
    {"SCROLL_LOCK", K::SCROLL_LOCK, SDL_SCANCODE_SCROLLLOCK, SDL_SCANCODE_UNKNOWN},
    {"BREAK", K::BREAK, SDL_SCANCODE_PAUSE, SDL_SCANCODE_UNKNOWN},
};

// Lookups built once from the table.
struct Index {
    InputCodeNames names;
    // Null where no key has the code, such as 0. The pointers stay valid because the table is
    // static.
    std::array<const KeyEntry*, FlxKey::CODE_LIMIT> byCode{};
    std::array<int, SDL_NUM_SCANCODES> byScancode{};
    std::vector<int> codes;

    Index() : names(nameEntries()) {
        // NONE is -1, so the zeros the array starts with would read as a real code for unmapped
        // scancodes.
        byScancode.fill(FlxKey::NONE);
        for (const KeyEntry& k : table) {
            // ANY (-2) and NONE (-1) would index byCode before its start. They keep only their
            // names.
            if (k.code < 0) continue;
            // The code is not checked here, so each one in the table has to stay below CODE_LIMIT.
            byCode[k.code] = &k;
            codes.push_back(k.code);
            byScancode[k.scancode] = k.code;
            // Left and right SHIFT both give 16 this way. Without the test, rows that have no
            // alternate would map scancode 0 to their code.
            if (k.alternate != SDL_SCANCODE_UNKNOWN) byScancode[k.alternate] = k.code;
        }
        // The table lists A (65) ahead of ZERO (48); sorting lets a walk through the codes meet
        // the lowest one first.
        std::sort(codes.begin(), codes.end());
    }

    // Name and code of every row, ANY and NONE included, so those two can be looked up by name as
    // well.
    static std::span<const InputCodeNames::Entry> nameEntries() {
        // Static, so the returned span keeps pointing at live storage; the lambda fills it once.
        static const auto entries = [] {
            std::array<InputCodeNames::Entry, std::size(table)> out{};
            for (size_t i = 0; i < std::size(table); ++i)
                out[i] = {table[i].name, table[i].code};
            return out;
        }();
        return entries;
    }
};

// Built on the first call rather than at program start. C++ guarantees a single build even when
// threads race to it.
const Index& index() {
    static const Index built;
    return built;
}

} // namespace

// The return value tells an unknown name apart, which fromString cannot do: it gives NONE both for
// an unknown name and for "NONE" itself.
bool FlxKey::find(std::string_view name, int& code) {
    return index().names.find(name, code);
}

int FlxKey::fromString(const hx::String& name) {
    return index().names.fromString(name.view(), NONE);
}

hx::String FlxKey::toString(int code) {
    return index().names.toString(code);
}

hx::Ref<hx::IntMap> FlxKey::get_toStringMap() {
    return index().names.toStringMap();
}

hx::Ref<hx::StringMap> FlxKey::get_fromStringMap() {
    return index().names.fromStringMap();
}

// SDL_SCANCODE_UNKNOWN is 0, which is in range and reads NONE from the fill. The keypad's ENTER
// gives 13, just as the main one does.
int FlxKey::fromScancode(int scancode) {
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return NONE;
    return index().byScancode[scancode];
}

// ANY and NONE fail the range test, and an unused code such as 200 finds a null slot. Going from
// the right SHIFT to 16 and back ends at the left SHIFT.
int FlxKey::toScancode(int code) {
    if (code < 0 || code >= CODE_LIMIT || !index().byCode[code]) return SDL_SCANCODE_UNKNOWN;
    return index().byCode[code]->scancode;
}

// A reference to the shared list, valid for as long as the lookups live.
const std::vector<int>& FlxKey::codes() {
    return index().codes;
}

// The loop takes each row by reference because the binding receives the address of its code; with
// a copy, that address would belong to a loop variable that is gone.
HX_REGISTER {
    auto b = hx::bind<FlxKey>("flixel.input.keyboard.FlxKey");
    for (const KeyEntry& k : table)
        b.staticVar(k.name, &k.code);
    b.staticMethod("fromString", &FlxKey::fromString, hx::arg("s"))
        .staticMethod("toString", &FlxKey::toString, hx::arg("key"))
        .staticProp("toStringMap", &FlxKey::get_toStringMap)
        .staticProp("fromStringMap", &FlxKey::get_fromStringMap);
}

} // namespace flixel
