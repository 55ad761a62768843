#pragma once
// The player's named actions over the keyboard and every connected game pad, asked through the
// binding maps of ClientPrefs (held, never copied, so a rebinding shows at the next query).
#include "hx/Array.hpp"
#include "hx/Class.hpp"
#include "hx/Map.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace backend {

class Controls : public hx::Object {
    HX_CLASS(Controls, hx::Object)
    Controls();

    hx::Ref<hx::StringMap> keyboardBinds;
    hx::Ref<hx::StringMap> gamepadBinds;
    // Whether the last query that found input found it on a game pad.
    bool controllerMode = false;

    static hx::Ref<Controls> instance;

    bool justPressed(std::string_view name);
    bool pressed(std::string_view name);
    bool justReleased(std::string_view name);

    bool _myGamepadJustPressed(const hx::Ref<hx::Array>& buttons);
    bool _myGamepadPressed(const hx::Ref<hx::Array>& buttons);
    bool _myGamepadJustReleased(const hx::Ref<hx::Array>& buttons);

    bool get_UI_UP_P() { return justPressed("ui_up"); }
    bool get_UI_DOWN_P() { return justPressed("ui_down"); }
    bool get_UI_LEFT_P() { return justPressed("ui_left"); }
    bool get_UI_RIGHT_P() { return justPressed("ui_right"); }
    bool get_NOTE_UP_P() { return justPressed("note_up"); }
    bool get_NOTE_DOWN_P() { return justPressed("note_down"); }
    bool get_NOTE_LEFT_P() { return justPressed("note_left"); }
    bool get_NOTE_RIGHT_P() { return justPressed("note_right"); }
    bool get_UI_UP() { return pressed("ui_up"); }
    bool get_UI_DOWN() { return pressed("ui_down"); }
    bool get_UI_LEFT() { return pressed("ui_left"); }
    bool get_UI_RIGHT() { return pressed("ui_right"); }
    bool get_NOTE_UP() { return pressed("note_up"); }
    bool get_NOTE_DOWN() { return pressed("note_down"); }
    bool get_NOTE_LEFT() { return pressed("note_left"); }
    bool get_NOTE_RIGHT() { return pressed("note_right"); }
    bool get_UI_UP_R() { return justReleased("ui_up"); }
    bool get_UI_DOWN_R() { return justReleased("ui_down"); }
    bool get_UI_LEFT_R() { return justReleased("ui_left"); }
    bool get_UI_RIGHT_R() { return justReleased("ui_right"); }
    bool get_NOTE_UP_R() { return justReleased("note_up"); }
    bool get_NOTE_DOWN_R() { return justReleased("note_down"); }
    bool get_NOTE_LEFT_R() { return justReleased("note_left"); }
    bool get_NOTE_RIGHT_R() { return justReleased("note_right"); }
    bool get_ACCEPT() { return justPressed("accept"); }
    bool get_BACK() { return justPressed("back"); }
    bool get_PAUSE() { return justPressed("pause"); }
    bool get_RESET() { return justPressed("reset"); }

private:
    // One action's list in one binding map, looked up again only when the map object or its
    // entries change. The very list is held, so cells rebound in place show at once.
    struct BoundList {
        // Held, so a replaced map cannot come back at the same address and pass for this one.
        hx::Ref<hx::StringMap> map;
        uint64_t version = 0;
        hx::Ref<hx::Array> list;

        const hx::Ref<hx::Array>& in(const hx::Ref<hx::StringMap>& binds, std::string_view name) {
            if (binds.get() == map.get() && (!binds || binds->table.version() == version)) return list;
            return lookUp(binds, name);
        }
        const hx::Ref<hx::Array>& lookUp(const hx::Ref<hx::StringMap>& binds, std::string_view name);
    };
    struct Action {
        BoundList keys;
        BoundList buttons;
    };
    // Every name asked so far, in an open-addressed table at most half full: the names are a
    // handful of short words, and a general hash map costs more than the query itself.
    struct Slot {
        std::string name;
        Action action;
        bool used = false;
    };

    // One FlxInputState over both devices: the keyboard first, the pads only when it has nothing.
    bool query(std::string_view name, int status);
    bool gamepadQuery(const hx::Ref<hx::Array>& buttons, int status);
    Action& actionFor(std::string_view name);
    Slot& slotFor(std::string_view name);

    std::vector<Slot> actions_;
    size_t actionCount_ = 0;
};

} // namespace backend
