/*
 * Answers whether a named action is pressed, held or released. A query finds the action's slot by
 * name, refreshes its cached binding lists if the maps have changed, then asks the keyboard and
 * after it the pads. Whichever device answers sets controllerMode, and a query that finds nothing
 * leaves it as it was. The table of names grows as new ones are asked for.
 */
#include "backend/Controls.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/FlxInputList.hpp"
#include "flixel/input/FlxInputState.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "hx/Bind.hpp"

namespace backend {

using flixel::FlxG;
using flixel::FlxInputState;

hx::Ref<Controls> Controls::instance;

// The table size must be a power of two, because slotFor wraps with a mask; doubling keeps it so.
// The two map references are taken once here: edits inside those maps show up, but a different map
// object has to be assigned to the members.
Controls::Controls()
    : keyboardBinds(ClientPrefs::keyBinds), gamepadBinds(ClientPrefs::gamepadBinds), actions_(32) {}

namespace {

// Length, ends and middle tell the action names apart; the slot check compares the whole name.
size_t nameHash(std::string_view s) {
    // Names that hash alike cost extra probes, never a wrong answer, since slotFor compares the
    // full name.
    uint64_t h = s.size();
    // The casts to unsigned char keep the sum the same whether char is signed or not. The
    // emptiness test is needed because front, back and the middle index require a character.
    if (!s.empty()) h = h * 131 + static_cast<unsigned char>(s.front()) * 31 + static_cast<unsigned char>(s.back()) +
                        static_cast<unsigned char>(s[s.size() / 2]) * 7;
    // Takes the upper half of the 64-bit product, where the bits are better mixed, because slotFor
    // uses only the low bits of the result.
    return static_cast<size_t>((h * 0x9E3779B97F4A7C15ull) >> 32);
}

} // namespace

// Records the map and its version along with the result, so a name without a binding is remembered
// as a null list and not searched again until the map changes.
const hx::Ref<hx::Array>& Controls::BoundList::lookUp(const hx::Ref<hx::StringMap>& binds, std::string_view name) {
    map = binds;
    version = binds ? binds->table.version() : 0;
    const hx::Dynamic* v = binds ? binds->table.find(name) : nullptr;
    list = v ? v->as<hx::Array>() : nullptr;
    return list;
}

// Linear probing that returns either the name's slot or the free slot where it belongs, without
// claiming it. The loop ends because the table always has free slots.
Controls::Slot& Controls::slotFor(std::string_view name) {
    const size_t mask = actions_.size() - 1;
    for (size_t i = nameHash(name) & mask;; i = (i + 1) & mask) {
        Slot& slot = actions_[i];
        if (!slot.used || slot.name == name) return slot;
    }
}

// The returned reference is good only until another new name makes the table grow.
Controls::Action& Controls::actionFor(std::string_view name) {
    Slot* slot = &slotFor(name);
    if (slot->used) return slot->action;
    // Keeps the table at most half full: 32 slots hold 16 names, and the 17th (34 > 32) doubles it
    // to 64.
    if ((actionCount_ + 1) * 2 > actions_.size()) {
        std::vector<Slot> old(actions_.size() * 2);
        // After the swap slotFor works on the new, empty table while the old one is walked. Each
        // name is placed afresh because the mask has changed.
        old.swap(actions_);
        for (Slot& moved : old)
            if (moved.used) slotFor(moved.name) = std::move(moved);
        // The earlier pointer led into the old storage, so the free slot has to be found again.
        slot = &slotFor(name);
    }
    slot->name = name;
    slot->used = true;
    ++actionCount_;
    return slot->action;
}

// Returns at the first device that answers, so when both do, the keyboard wins and controllerMode
// becomes false.
bool Controls::query(std::string_view name, int status) {
    Action& action = actionFor(name);
    if (FlxG::keys->checkKeyArrayState(action.keys.in(keyboardBinds, name), status)) {
        controllerMode = false;
        return true;
    }
    // With no pad connected no pad can answer: the pad map is not even looked at.
    if (FlxG::gamepads->get_numActiveGamepads() == 0) return false;
    return gamepadQuery(action.buttons.in(gamepadBinds, name), status);
}

// Shared by query and the three _myGamepad methods, so a hit through either route marks the pad as
// the device in use.
bool Controls::gamepadQuery(const hx::Ref<hx::Array>& buttons, int status) {
    if (!flixel::anyCodeIn(buttons, [&](int id) { return FlxG::gamepads->anyHasState(id, status); })) return false;
    controllerMode = true;
    return true;
}

bool Controls::justPressed(std::string_view name) {
    return query(name, FlxInputState::JUST_PRESSED);
}
bool Controls::pressed(std::string_view name) {
    return query(name, FlxInputState::PRESSED);
}
bool Controls::justReleased(std::string_view name) {
    return query(name, FlxInputState::JUST_RELEASED);
}

// These three take a button list directly, bypassing the action names, the binding cache and the
// keyboard.
bool Controls::_myGamepadJustPressed(const hx::Ref<hx::Array>& buttons) {
    return gamepadQuery(buttons, FlxInputState::JUST_PRESSED);
}
bool Controls::_myGamepadPressed(const hx::Ref<hx::Array>& buttons) {
    return gamepadQuery(buttons, FlxInputState::PRESSED);
}
bool Controls::_myGamepadJustReleased(const hx::Ref<hx::Array>& buttons) {
    return gamepadQuery(buttons, FlxInputState::JUST_RELEASED);
}

// In the property names _P asks for the press, _R for the release and no suffix for the held
// state; ACCEPT, BACK, PAUSE and RESET have no suffix but ask for the press.
HX_REGISTER {
    hx::bind<Controls>("backend.Controls")
        .var("keyboardBinds", &Controls::keyboardBinds)
        .var("gamepadBinds", &Controls::gamepadBinds)
        .prop(
            "controllerMode", [](const Controls& c) { return c.controllerMode; },
            [](Controls& c, const hx::Dynamic& v) { c.controllerMode = v.truthy(); })
        .staticVar("instance", &Controls::instance)
        .method("justPressed", &Controls::justPressed, hx::arg("key"))
        .method("pressed", &Controls::pressed, hx::arg("key"))
        .method("justReleased", &Controls::justReleased, hx::arg("key"))
        .method("_myGamepadJustPressed", &Controls::_myGamepadJustPressed, hx::arg("keys"))
        .method("_myGamepadPressed", &Controls::_myGamepadPressed, hx::arg("keys"))
        .method("_myGamepadJustReleased", &Controls::_myGamepadJustReleased, hx::arg("keys"))
        .prop("UI_UP_P", &Controls::get_UI_UP_P)
        .prop("UI_DOWN_P", &Controls::get_UI_DOWN_P)
        .prop("UI_LEFT_P", &Controls::get_UI_LEFT_P)
        .prop("UI_RIGHT_P", &Controls::get_UI_RIGHT_P)
        .prop("NOTE_UP_P", &Controls::get_NOTE_UP_P)
        .prop("NOTE_DOWN_P", &Controls::get_NOTE_DOWN_P)
        .prop("NOTE_LEFT_P", &Controls::get_NOTE_LEFT_P)
        .prop("NOTE_RIGHT_P", &Controls::get_NOTE_RIGHT_P)
        .prop("UI_UP", &Controls::get_UI_UP)
        .prop("UI_DOWN", &Controls::get_UI_DOWN)
        .prop("UI_LEFT", &Controls::get_UI_LEFT)
        .prop("UI_RIGHT", &Controls::get_UI_RIGHT)
        .prop("NOTE_UP", &Controls::get_NOTE_UP)
        .prop("NOTE_DOWN", &Controls::get_NOTE_DOWN)
        .prop("NOTE_LEFT", &Controls::get_NOTE_LEFT)
        .prop("NOTE_RIGHT", &Controls::get_NOTE_RIGHT)
        .prop("UI_UP_R", &Controls::get_UI_UP_R)
        .prop("UI_DOWN_R", &Controls::get_UI_DOWN_R)
        .prop("UI_LEFT_R", &Controls::get_UI_LEFT_R)
        .prop("UI_RIGHT_R", &Controls::get_UI_RIGHT_R)
        .prop("NOTE_UP_R", &Controls::get_NOTE_UP_R)
        .prop("NOTE_DOWN_R", &Controls::get_NOTE_DOWN_R)
        .prop("NOTE_LEFT_R", &Controls::get_NOTE_LEFT_R)
        .prop("NOTE_RIGHT_R", &Controls::get_NOTE_RIGHT_R)
        .prop("ACCEPT", &Controls::get_ACCEPT)
        .prop("BACK", &Controls::get_BACK)
        .prop("PAUSE", &Controls::get_PAUSE)
        .prop("RESET", &Controls::get_RESET);
}

} // namespace backend
