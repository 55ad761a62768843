/*
 * Supplies the fixture and helpers that let settings tests change global state and leave it as it
 * was. The fixture's members redirect the data folder as they are constructed, before SetUp binds
 * a slot. SetUp first remembers the current globals and then swaps in new ones; TearDown empties
 * the slots while the redirect still holds, then puts the globals back. Binding lists are copied
 * by value through SavedBindings, while the other saved objects are kept by reference.
 */
#pragma once
// A clean settings world for one test: save slots in a temporary data folder and emptied,
// fresh settings records, the default bindings put back afterwards (the maps themselves are
// never replaced), no hooks, and fresh keyboard and game-pad managers.
#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/util/FlxSave.hpp"
#include "tests/engine/files/TempFolder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace settings_test {

using backend::ClientPrefs;

inline hx::Ref<hx::Array> codes(std::initializer_list<int> list) {
    return hx::Array::of(std::vector<int>(list));
}

// Anything that is not an array gives an empty vector, so an action saved with a null list is put
// back with an empty one.
inline std::vector<int> codesOf(const hx::Dynamic& list) {
    std::vector<int> out;
    if (auto* a = list.as<hx::Array>())
        for (const hx::Dynamic& c : a->items)
            out.push_back(c.asInt());
    return out;
}

// Drops what the start-up code connected to the settings, so no test reaches a torn-down game.
inline void clearSettingsHooks() {
    using backend::ClientPrefs;
    ClientPrefs::setFPSVisible = nullptr;
    ClientPrefs::checkDiscord = nullptr;
    ClientPrefs::setSoundVolume = nullptr;
    ClientPrefs::setSoundMuted = nullptr;
    ClientPrefs::getSetupVolumeKeys = nullptr;
    ClientPrefs::setSetupVolumeKeys = nullptr;
    ClientPrefs::setSoundVolumeKeys = nullptr;
}

// Each call makes another object for the same slot name, so a caller holds no shared FlxSave.
inline hx::Ref<flixel::FlxSave> controlsSlot() {
    auto slot = hx::make<flixel::FlxSave>();
    slot->bind("controls_v3");
    return slot;
}

// Both binding maps as they were, put back list by list (the maps themselves stay).
class SavedBindings {
public:
    // Both maps must exist already, since they are dereferenced here. The codes are copied out as
    // plain ints, so later edits to a list do not reach the snapshot.
    SavedBindings() : keys_(snapshot(*ClientPrefs::keyBinds)), pads_(snapshot(*ClientPrefs::gamepadBinds)) {}
    void restore() const {
        restore(*ClientPrefs::keyBinds, keys_);
        restore(*ClientPrefs::gamepadBinds, pads_);
    }

private:
    using Snapshot = std::vector<std::pair<std::string, std::vector<int>>>;
    static Snapshot snapshot(const hx::StringMap& binds) {
        Snapshot out;
        binds.forEach(
            [&](const std::string& action, const hx::Dynamic& list) { out.emplace_back(action, codesOf(list)); });
        return out;
    }
    static void restore(hx::StringMap& binds, const Snapshot& s) {
        // Clearing first removes actions that a test added. The lists set afterwards are new
        // arrays, so one that a test still holds is no longer part of the map.
        binds.clear();
        for (const auto& [action, list] : s)
            binds.set(action, hx::Array::of(list));
    }
    Snapshot keys_, pads_;
};

class SettingsSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        // The old values are stored before the bind assertion below: if that fails, the test body
        // is skipped but TearDown still runs and needs them.
        keys_ = flixel::FlxG::keys;
        pads_ = flixel::FlxG::gamepads;
        flixel::FlxG::keys = hx::make<flixel::FlxKeyboard>();
        flixel::FlxG::gamepads = hx::make<flixel::FlxGamepadManager>();
        autoPause_ = flixel::FlxG::autoPause;
        bindings_ = SavedBindings();
        defaultKeys_ = ClientPrefs::defaultKeys;
        defaultButtons_ = ClientPrefs::defaultButtons;
        data_ = ClientPrefs::data;
        ClientPrefs::data = hx::make<backend::SaveVariables>();
        ASSERT_TRUE(flixel::FlxG::save->bind("vandro", "QUIB26/QUIB26"));
        flixel::FlxG::save->erase();
        controlsSlot()->erase();
    }
    void TearDown() override {
        // The slot is emptied before it is destroyed, while it is still bound to its file.
        flixel::FlxG::save->erase();
        flixel::FlxG::save->destroy();
        controlsSlot()->erase();
        ClientPrefs::data = data_;
        ClientPrefs::defaultKeys = defaultKeys_;
        ClientPrefs::defaultButtons = defaultButtons_;
        bindings_.restore();
        clearSettingsHooks();
        flixel::FlxG::autoPause = autoPause_;
        flixel::FlxG::keys = keys_;
        flixel::FlxG::gamepads = pads_;
    }

    // Usable between SetUp and TearDown, while the main slot is bound and has data.
    hx::Anon& mainSlot() { return *flixel::FlxG::save->data; }

private:
    // Must stay declared before dataHome_, which takes its path from this folder.
    files_test::TempFolder folder_;
    files_test::ScopedEnv dataHome_{"XDG_DATA_HOME", folder_.path().c_str()};
    hx::Ref<flixel::FlxKeyboard> keys_;
    hx::Ref<flixel::FlxGamepadManager> pads_;
    bool autoPause_ = true;
    SavedBindings bindings_;
    hx::Ref<hx::StringMap> defaultKeys_, defaultButtons_;
    hx::Ref<backend::SaveVariables> data_;
};

} // namespace settings_test
