/*
 * Keeps three yes/no flags in the main save slot, each under its own key. The static getters go
 * through readFlag and the setters through writeFlag, and both fetch the slot's record from
 * saveData at each call, so nothing is cached in between. The flags are also registered for
 * scripts.
 */
#include "Misc.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Bind.hpp"
#include "hx/Reflect.hpp"

#include <string_view>

namespace {

// Save keys as earlier runs wrote them ("onshotUnlock" included).
constexpr std::string_view SONGS_DONE = "songsDone";
constexpr std::string_view ONESHOT_UNLOCK = "onshotUnlock";
constexpr std::string_view WEB_CRASHED = "webCrashed";

// Gives a null Dynamic while there is no save object, instead of dereferencing a null pointer.
hx::Dynamic saveData() {
    return flixel::FlxG::save ? hx::Dynamic(flixel::FlxG::save->data) : hx::Dynamic();
}

// The stored value is judged by truthy, so it need not have been stored as a bool.
bool readFlag(std::string_view key) {
    return hx::Reflect::field(saveData(), key).truthy();
}

// Returns the value it was given, not one read back from the slot.
bool writeFlag(std::string_view key, bool value) {
    hx::Reflect::setField(saveData(), key, value);
    if (flixel::FlxG::save) flixel::FlxG::save->flush();
    return value;
}

} // namespace

bool Misc::get_areSongsDone() {
    return readFlag(SONGS_DONE);
}
bool Misc::set_areSongsDone(bool value) {
    return writeFlag(SONGS_DONE, value);
}
bool Misc::get_isOneshotUnlocked() {
    return readFlag(ONESHOT_UNLOCK);
}
bool Misc::set_isOneshotUnlocked(bool value) {
    return writeFlag(ONESHOT_UNLOCK, value);
}
bool Misc::get_isWebCrashed() {
    return readFlag(WEB_CRASHED);
}
bool Misc::set_isWebCrashed(bool value) {
    return writeFlag(WEB_CRASHED, value);
}

// Scripts can use a flag as a property or call its get_ and set_ functions by name; both ways end
// in the same code.
HX_REGISTER {
    hx::bind<Misc>("Misc")
        .staticProp("areSongsDone", &Misc::get_areSongsDone, &Misc::set_areSongsDone)
        .staticProp("isOneshotUnlocked", &Misc::get_isOneshotUnlocked, &Misc::set_isOneshotUnlocked)
        .staticProp("isWebCrashed", &Misc::get_isWebCrashed, &Misc::set_isWebCrashed)
        .staticMethod("get_areSongsDone", &Misc::get_areSongsDone)
        .staticMethod("set_areSongsDone", &Misc::set_areSongsDone, hx::arg("value"))
        .staticMethod("get_isOneshotUnlocked", &Misc::get_isOneshotUnlocked)
        .staticMethod("set_isOneshotUnlocked", &Misc::set_isOneshotUnlocked, hx::arg("value"))
        .staticMethod("get_isWebCrashed", &Misc::get_isWebCrashed)
        .staticMethod("set_isWebCrashed", &Misc::set_isWebCrashed, hx::arg("value"));
}
