/*
 * Holds the live settings and input bindings, moves them between memory and two save slots, and
 * pushes them to the engine. Stored settings are checked against the kinds in defaultData before
 * they replace live ones, so an unusable entry costs only itself and not the whole save.
 * loadDefaultKeys has to run before loadPrefs, since it snapshots the binding maps that loadPrefs
 * then changes. Effects owned elsewhere, such as the sound volume, are reached through
 * std::function hooks that are skipped while empty.
 */
#include "backend/ClientPrefs.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadInputID.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Bind.hpp"
#include "hx/Sys.hpp"
#include "lime/app/Application.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace backend {

namespace {

using flixel::FlxGamepadInputID;
using flixel::FlxKey;

using BindingTable = std::initializer_list<std::pair<const char*, std::vector<int>>>;

hx::Ref<hx::StringMap> bindings(BindingTable table) {
    auto map = hx::make<hx::StringMap>();
    for (const auto& [action, codes] : table)
        map->set(action, hx::Array::of(codes));
    return map;
}

// The action names here also decide which stored key bindings load: mergeBindings drops an action
// that this table lacks.
hx::Ref<hx::StringMap> defaultKeyBinds() {
    return bindings({
        {"note_up", {FlxKey::W, FlxKey::UP}},
        {"note_left", {FlxKey::A, FlxKey::LEFT}},
        {"note_down", {FlxKey::S, FlxKey::DOWN}},
        {"note_right", {FlxKey::D, FlxKey::RIGHT}},
        {"ui_up", {FlxKey::W, FlxKey::UP}},
        {"ui_left", {FlxKey::A, FlxKey::LEFT}},
        {"ui_down", {FlxKey::S, FlxKey::DOWN}},
        {"ui_right", {FlxKey::D, FlxKey::RIGHT}},
        {"accept", {FlxKey::SPACE, FlxKey::ENTER}},
        {"back", {FlxKey::BACKSPACE, FlxKey::ESCAPE}},
        {"pause", {FlxKey::ENTER, FlxKey::ESCAPE}},
        {"reset", {FlxKey::R}},
        {"volume_mute", {FlxKey::ZERO}},
        {"volume_up", {FlxKey::NUMPADPLUS, FlxKey::PLUS}},
        {"volume_down", {FlxKey::NUMPADMINUS, FlxKey::MINUS}},
        {"debug_1", {FlxKey::SEVEN}},
        {"debug_2", {FlxKey::EIGHT}},
    });
}

// The volume and debug actions have no entry here, so a stored gamepad binding for one of them is
// dropped on load.
hx::Ref<hx::StringMap> defaultGamepadBinds() {
    using P = FlxGamepadInputID;
    return bindings({
        {"note_up", {P::DPAD_UP, P::Y}},
        {"note_left", {P::DPAD_LEFT, P::X}},
        {"note_down", {P::DPAD_DOWN, P::A}},
        {"note_right", {P::DPAD_RIGHT, P::B}},
        {"ui_up", {P::DPAD_UP, P::LEFT_STICK_DIGITAL_UP}},
        {"ui_left", {P::DPAD_LEFT, P::LEFT_STICK_DIGITAL_LEFT}},
        {"ui_down", {P::DPAD_DOWN, P::LEFT_STICK_DIGITAL_DOWN}},
        {"ui_right", {P::DPAD_RIGHT, P::LEFT_STICK_DIGITAL_RIGHT}},
        {"accept", {P::A, P::START}},
        {"back", {P::B}},
        {"pause", {P::START}},
        {"reset", {P::BACK}},
    });
}

constexpr const char* CONTROLS_SLOT = "controls_v3";

// A stored value is taken only when it has the kind of the default it replaces; lists must
// also have the default's length and element kinds, so readers that index them stay safe.
bool fits(const hx::Dynamic& stored, const hx::Dynamic& def) {
    // A boolean setting also takes a stored number, but a numeric setting does not take a stored
    // boolean.
    if (def.isBool()) return stored.isBool() || stored.isNumber();
    if (def.isNumber()) return stored.isNumber();
    if (def.isString()) return stored.isString();
    if (auto* defList = def.as<hx::Array>()) {
        auto* list = stored.as<hx::Array>();
        // A stored list is taken or refused as a whole: three entries against a default of four
        // fail, and so does one element of the wrong kind.
        if (!list || list->items.size() != defList->items.size()) return false;
        for (size_t i = 0; i < list->items.size(); ++i)
            if (!fits(list->items[i], defList->items[i])) return false;
        return true;
    }
    // Only the kind of a map is checked, not its entries, so loadPrefs handles gameplaySettings
    // key by key instead of relying on this.
    if (def.is<hx::StringMap>()) return stored.is<hx::StringMap>();
    // A null default, or one of a kind not listed above, accepts nothing, so its field keeps the
    // current value on load.
    return false;
}

// An empty list passes, so an action saved with no keys stays without keys after loading.
bool isCodeList(const hx::Dynamic& v) {
    auto* list = v.as<hx::Array>();
    return list && std::all_of(list->items.begin(), list->items.end(), [](const hx::Dynamic& c) { return c.isInt(); });
}

// The main slot's record, or an empty one while the slot is unbound.
hx::Ref<hx::Anon> mainSlot() {
    return flixel::FlxG::save && flixel::FlxG::save->data ? flixel::FlxG::save->data : hx::make<hx::Anon>();
}

// Makes a new FlxSave on each call, bound to the same slot name. Callers test its data before use
// and skip the bindings when there is none.
hx::Ref<flixel::FlxSave> controlsSlot() {
    auto slot = hx::make<flixel::FlxSave>();
    slot->bind(CONTROLS_SLOT);
    return slot;
}

int displayRefreshRate() {
    lime::Application* app = lime::Application::current();
    return app ? app->window().displayRefreshRate() : ClientPrefs::MIN_FRAMERATE;
}

int clampFramerate(int rate) {
    return std::clamp(rate, ClientPrefs::MIN_FRAMERATE, ClientPrefs::MAX_FRAMERATE);
}

// Stored bindings replace the lists of actions the map already has; others are dropped.
void mergeBindings(hx::StringMap& into, const hx::Dynamic& stored) {
    auto* map = stored.as<hx::StringMap>();
    if (!map) return;
    map->forEach([&](const std::string& action, const hx::Dynamic& list) {
        if (into.exists(action) && isCodeList(list)) into.set(action, list);
    });
}

// Puts copies into the live map, so that rebinding a key in place later cannot alter the defaults.
// Does nothing until loadDefaultKeys has run, and leaves actions without a default list as they
// are.
void restore(hx::StringMap& binds, const hx::Ref<hx::StringMap>& defaults) {
    if (!defaults) return;
    for (const std::string& action : binds.keys())
        if (auto* list = defaults->get(action).as<hx::Array>()) binds.set(action, list->copy());
}

// Array remove takes out one match per call and answers whether it found one, so the empty loop
// repeats until no NONE is left: {NONE, W, NONE} becomes {W}. The list is edited in place.
void removeUnbound(const hx::Dynamic& list) {
    if (auto* codes = list.as<hx::Array>())
        while (codes->remove(hx::Dynamic(FlxKey::NONE))) {
        }
}

hx::Ref<hx::Array> copyOfList(const hx::Dynamic& list) {
    auto* codes = list.as<hx::Array>();
    return codes ? codes->copy() : hx::make<hx::Array>();
}

} // namespace

// Two separate objects, so changing a live setting leaves the default untouched. defaultData also
// serves as the pattern of kinds that stored values must match.
hx::Ref<SaveVariables> ClientPrefs::data = hx::make<SaveVariables>();
hx::Ref<SaveVariables> ClientPrefs::defaultData = hx::make<SaveVariables>();
hx::Ref<hx::StringMap> ClientPrefs::keyBinds = defaultKeyBinds();
hx::Ref<hx::StringMap> ClientPrefs::gamepadBinds = defaultGamepadBinds();
hx::Ref<hx::StringMap> ClientPrefs::defaultKeys;
hx::Ref<hx::StringMap> ClientPrefs::defaultButtons;

// Calling an empty std::function throws, so every use of these hooks is guarded by a test first.
std::function<void(bool)> ClientPrefs::setFPSVisible;
std::function<void()> ClientPrefs::checkDiscord;
std::function<void(double)> ClientPrefs::setSoundVolume;
std::function<void(bool)> ClientPrefs::setSoundMuted;
std::function<ClientPrefs::VolumeKeys()> ClientPrefs::getSetupVolumeKeys;
std::function<void(const ClientPrefs::VolumeKeys&)> ClientPrefs::setSetupVolumeKeys;
std::function<void(const ClientPrefs::VolumeKeys&)> ClientPrefs::setSoundVolumeKeys;

// Copies whatever the binding maps hold at the time of the call. Run after loadPrefs, it would
// record the player's own bindings as the defaults, and resetKeys would then restore those.
void ClientPrefs::loadDefaultKeys() {
    // The lists too: rebinding writes cells in place, and the defaults must not follow.
    auto copyLists = [](const hx::StringMap& binds) {
        auto copy = hx::make<hx::StringMap>();
        binds.forEach([&](const std::string& action, const hx::Dynamic& list) {
            auto* codes = list.as<hx::Array>();
            copy->set(action, codes ? hx::Dynamic(codes->copy()) : list);
        });
        return copy;
    };
    defaultKeys = copyLists(*keyBinds);
    defaultButtons = copyLists(*gamepadBinds);
}

int ClientPrefs::comboOffsetAt(int index) {
    const hx::Ref<hx::Array>& offsets = data->comboOffset;
    if (!offsets || index >= offsets->get_length()) return 0;
    const hx::Dynamic value = offsets->get(index);
    // The cast drops the fraction toward zero: 2.9 gives 2 and -2.9 gives -2.
    return value.isNumber() ? static_cast<int>(value.asFloat()) : 0;
}

int ClientPrefs::displayFramerate() {
    return clampFramerate(displayRefreshRate());
}

// Going from 60 to 120, the update rate rises first; going from 120 to 60, the draw rate falls
// first. Setting them in one fixed order would leave draw above update for a moment in one of the
// two directions.
void ClientPrefs::applyFramerate(int rate) {
    // The draw rate is never above the update rate, not even in between.
    if (rate > flixel::FlxG::get_drawFramerate()) {
        flixel::FlxG::set_updateFramerate(rate);
        flixel::FlxG::set_drawFramerate(rate);
    } else {
        flixel::FlxG::set_drawFramerate(rate);
        flixel::FlxG::set_updateFramerate(rate);
    }
}

// Writes the settings to the main slot and the bindings to their own. Each slot is tested
// separately, so one that has no data does not stop the other from being written.
void ClientPrefs::saveSettings() {
    if (flixel::FlxG::save && flixel::FlxG::save->data) {
        hx::Anon& slot = *flixel::FlxG::save->data;
        for (const std::string& name : SaveVariables::fieldList())
            slot.set(name, data->getField(name, false));
        flixel::FlxG::save->flush();
    }
    auto controls = controlsSlot();
    if (controls->data) {
        controls->data->set("keyboard", keyBinds);
        controls->data->set("gamepad", gamepadBinds);
        controls->flush();
    }
    flixel::FlxG::log->add("Settings saved!");
}

void ClientPrefs::loadPrefs() {
    hx::Ref<hx::Anon> slot = mainSlot();
    for (const std::string& name : SaveVariables::fieldList()) {
        // gameplaySettings is left for the merge below: replacing the whole map here would lose
        // the keys that an older save does not have, and would let its entries in unchecked.
        if (name == "gameplaySettings" || !slot->has(name)) continue;
        hx::Dynamic stored = slot->get(name);
        if (fits(stored, defaultData->getField(name, false))) data->setField(name, stored, false);
    }

    if (setFPSVisible) setFPSVisible(data->showFPS);
    flixel::FlxG::autoPause = data->autoPause;

    // No usable stored rate: the display's. A stored one is held to the same range.
    const hx::Dynamic storedRate = slot->get("framerate");
    // Must follow the field loop, which has already put a stored rate into data. A stored 500
    // becomes 240 and a stored 30 becomes 60; with nothing stored, a 144 Hz display gives 144.
    data->framerate = storedRate.isNumber() ? clampFramerate(data->framerate) : displayFramerate();
    applyFramerate(data->framerate);

    const int processors = hx::Sys::cpuCount();
    // Lowers the thread count to the processor count but never raises it: 8 threads on 4
    // processors become 4, while 2 stay 2. A count of zero or less is ignored. The slot record is
    // updated too, but not flushed here.
    if (processors > 0 && processors < data->loadingThreads) {
        data->loadingThreads = processors;
        slot->set("loadingThreads", processors);
    }

    if (auto* stored = slot->get("gameplaySettings").as<hx::StringMap>()) {
        hx::StringMap& live = *data->gameplaySettings;
        stored->forEach([&](const std::string& key, const hx::Dynamic& value) {
            // A key without a default is taken as it is, as there is no kind to compare it with. A
            // known key must fit its default, and keys absent from the save keep their live
            // values.
            if (!defaultData->gameplaySettings->exists(key) || fits(value, defaultData->gameplaySettings->get(key)))
                live.set(key, value);
        });
    }

    const hx::Dynamic volume = slot->get("volume");
    if (volume.isNumber() && setSoundVolume) setSoundVolume(volume.asFloat());
    const hx::Dynamic mute = slot->get("mute");
    // The mute flag may be stored as a boolean or a number; a value of another kind leaves the
    // current sound state alone.
    if ((mute.isBool() || mute.isNumber()) && setSoundMuted) setSoundMuted(mute.truthy());

    if (checkDiscord) checkDiscord();

    auto controls = controlsSlot();
    if (controls->data) {
        mergeBindings(*keyBinds, controls->data->get("keyboard"));
        mergeBindings(*gamepadBinds, controls->data->get("gamepad"));
    }
    // Has to come after the merge, because the volume keys are read from keyBinds.
    reloadVolumeKeys();
}

// Looks in the live settings first, then uses the caller's fallback, then the default.
// fallbackGiven is a separate flag so that a caller can ask for null as its fallback, which a test
// of the value could not tell from no fallback.
hx::Dynamic ClientPrefs::getGameplaySetting(const hx::String& name, const hx::Dynamic& fallback, bool fallbackGiven) {
    const std::string key = name.str();
    if (data->gameplaySettings->exists(key)) return data->gameplaySettings->get(key);
    return fallbackGiven ? fallback : defaultData->gameplaySettings->get(key);
}

// Hands over copies of the three lists, so later edits to keyBinds do not reach the volume keys
// until this runs again. The order must match VolumeKeys: mute, down, up.
void ClientPrefs::reloadVolumeKeys() {
    if (setSetupVolumeKeys)
        setSetupVolumeKeys({copyOfList(keyBinds->get("volume_mute")), copyOfList(keyBinds->get("volume_down")),
                            copyOfList(keyBinds->get("volume_up"))});
    // Also switches the volume keys on, even if they had been disabled before the reload.
    toggleVolumeKeys(true);
}

void ClientPrefs::toggleVolumeKeys(bool enable) {
    if (!setSoundVolumeKeys) return;
    if (!enable) {
        // Disabling hands the sound side three new empty lists and leaves the setup lists alone,
        // which is what lets a later enable bring the keys back.
        setSoundVolumeKeys({hx::make<hx::Array>(), hx::make<hx::Array>(), hx::make<hx::Array>()});
    } else if (getSetupVolumeKeys) {
        setSoundVolumeKeys(getSetupVolumeKeys());
    }
}

// Strips the NONE placeholders from both devices' lists for one action; an action missing from a
// map is skipped there.
void ClientPrefs::clearInvalidKeys(const hx::String& action) {
    removeUnbound(keyBinds->get(action.str()));
    removeUnbound(gamepadBinds->get(action.str()));
}

void ClientPrefs::resetKeys(const hx::Dynamic& forGamepad) {
    // Three cases come out of two flags: true resets only the gamepad, false only the keyboard,
    // and null or a value that is not a boolean leaves both flags false, so both are reset.
    const bool isTrue = forGamepad.isBool() && forGamepad.asBool();
    const bool isFalse = forGamepad.isBool() && !forGamepad.asBool();
    if (!isTrue) restore(*keyBinds, defaultKeys);
    if (!isFalse) restore(*gamepadBinds, defaultButtons);
}

// Makes the class reachable by name for scripts. The default arguments repeat those in the class
// declaration, so the two have to be changed together.
HX_REGISTER {
    hx::bind<ClientPrefs>("backend.ClientPrefs")
        .staticVar("data", &ClientPrefs::data)
        .staticVar("defaultData", &ClientPrefs::defaultData)
        .staticVar("keyBinds", &ClientPrefs::keyBinds)
        .staticVar("gamepadBinds", &ClientPrefs::gamepadBinds)
        .staticVar("defaultKeys", &ClientPrefs::defaultKeys)
        .staticVar("defaultButtons", &ClientPrefs::defaultButtons)
        .staticMethod("loadDefaultKeys", &ClientPrefs::loadDefaultKeys)
        .staticMethod("saveSettings", &ClientPrefs::saveSettings)
        .staticMethod("loadPrefs", &ClientPrefs::loadPrefs)
        .staticMethod("getGameplaySetting", &ClientPrefs::getGameplaySetting, hx::arg("name"),
                      hx::arg("fallback") = nullptr, hx::arg("fallbackGiven") = false)
        .staticMethod("reloadVolumeKeys", &ClientPrefs::reloadVolumeKeys)
        .staticMethod("toggleVolumeKeys", &ClientPrefs::toggleVolumeKeys, hx::arg("enable") = true)
        .staticMethod("clearInvalidKeys", &ClientPrefs::clearInvalidKeys, hx::arg("action"))
        .staticMethod("resetKeys", &ClientPrefs::resetKeys, hx::arg("forGamepad") = nullptr);
}

} // namespace backend
