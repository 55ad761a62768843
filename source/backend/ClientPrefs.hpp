#pragma once
// The player's settings and input bindings for the whole run: loaded from and saved to the main
// save slot (FlxG.save) and the "controls_v3" slot, and applied where they act.
#include "backend/SaveVariables.hpp"
#include "hx/Dynamic.hpp"
#include "hx/Map.hpp"

#include <functional>

namespace backend {

class ClientPrefs {
public:
    static hx::Ref<SaveVariables> data;
    // Never written: the answer wherever a default is asked for.
    static hx::Ref<SaveVariables> defaultData;
    // Action name → list of key codes / game-pad input ids. Created once and changed in place
    // only, since Controls holds these very maps.
    static hx::Ref<hx::StringMap> keyBinds;
    static hx::Ref<hx::StringMap> gamepadBinds;
    // Null until loadDefaultKeys; then copies of the binding maps, their lists copied too.
    static hx::Ref<hx::StringMap> defaultKeys;
    static hx::Ref<hx::StringMap> defaultButtons;

    static void loadDefaultKeys();
    static void saveSettings();
    static void loadPrefs();
    static hx::Dynamic getGameplaySetting(const hx::String& name, const hx::Dynamic& fallback = hx::Dynamic(),
                                          bool fallbackGiven = false);
    static void reloadVolumeKeys();
    static void toggleVolumeKeys(bool enable = true);
    static void clearInvalidKeys(const hx::String& action);
    // Keyboard unless `forGamepad` is true, game pad unless it is false; both for null.
    static void resetKeys(const hx::Dynamic& forGamepad = hx::Dynamic());

    // The frame rate picked from a display of this refresh rate, and the range a stored one
    // is held to.
    static constexpr int MIN_FRAMERATE = 60;
    static constexpr int MAX_FRAMERATE = 240;
    // The display's refresh rate held to that range (60 when the display does not say).
    static int displayFramerate();
    // Both engine rates; the one that must stay ahead is set first.
    static void applyFramerate(int rate);
    // One of the four combo offsets; a missing or non-numeric entry counts as 0.
    static int comboOffsetAt(int index);

    // What the settings act on but others own; start-up fills these, an empty one is skipped.
    struct VolumeKeys {
        hx::Ref<hx::Array> mute, down, up;
    };
    static std::function<void(bool visible)> setFPSVisible;           // Main.fpsVar, when it exists
    static std::function<void()> checkDiscord;                        // DiscordClient.check
    static std::function<void(double volume)> setSoundVolume;         // FlxG.sound.volume
    static std::function<void(bool muted)> setSoundMuted;             // FlxG.sound.muted
    static std::function<VolumeKeys()> getSetupVolumeKeys;            // Setup.muteKeys, volumeDownKeys, volumeUpKeys
    static std::function<void(const VolumeKeys&)> setSetupVolumeKeys; // the same, written
    static std::function<void(const VolumeKeys&)> setSoundVolumeKeys; // FlxG.sound's three lists
};

// The settings in effect, for reading.
inline const SaveVariables& prefs() {
    return *ClientPrefs::data;
}

} // namespace backend
