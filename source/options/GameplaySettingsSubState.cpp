/*
 * Fills the gameplay settings page: the constructor adds one row per setting, tied to a
 * ClientPrefs field by the name in the third argument. Numeric rows then get their limits and
 * display format through applyRule(). Two rows carry an onChange callback that passes the new
 * value on, one to the engine's pause flag and one to a sample sound. Rows and rules are set up
 * first and buildScreen() comes last.
 */
#include "options/GameplaySettingsSubState.hpp"

#include "backend/ClientPrefs.hpp"
#include "hx/Bind.hpp"
#include "options/MenuAssets.hpp"
#include "options/OptionRows.hpp"

namespace options {

using backend::ClientPrefs;

GameplaySettingsSubState::GameplaySettingsSubState() {
    title = "Gameplay Settings";
    rpcTitle = "Gameplay Settings Menu";

    addRow("Downscroll", "If checked, notes go Down instead of Up, simple enough.", "downScroll");
    addRow("Middlescroll", "If checked, your notes get centered.", "middleScroll");
    addRow("Opponent Notes", "If unchecked, opponent notes get hidden.", "opponentStrums");
    addRow("Ghost Tapping",
        "If checked, you won't get misses from pressing keys\nwhile there are no notes able to be hit.",
        "ghostTapping");
    // Changing the setting alone does not reach flixel, so this row needs a callback to copy it
    // across.
    addRow("Auto Pause", "If checked, the game automatically pauses if the screen isn't on focus.", "autoPause")
        ->onChange = [this] { onChangeAutoPause(); };
    addRow("Botplay", "I dont gotta explain this.", "botPlay");
    addRow("Disable Reset Button", "If checked, pressing Reset won't do anything.", "noReset");

    // Kept as a reference because the row needs both a rule and a callback.
    Option& hitsound = *addRow("Hitsound Volume", "Funny notes does \"Tick!\" when you hit them.", "hitsoundVolume",
                            "percent");
    applyRule(hitsound, percentTenths());
    hitsound.onChange = [this] { onChangeHitsoundVolume(); };

    applyRule(*addRow("Rating Offset",
                   "Changes how late/early you have to hit for a \"Sick!\"\nHigher values mean you have to hit later.",
                   "ratingOffset", "int"),
              {.minValue = -30, .maxValue = 30, .scrollSpeed = 20, .displayFormat = "%vms"});
    // The three hit windows share a floor of 15 ms, while the ceiling grows with the looser
    // rating: 45, 90, then 135 ms.
    applyRule(*addRow("Sick! Hit Window",
                   "Changes the amount of time you have\nfor hitting a \"Sick!\" in milliseconds.", "sickWindow", "int"),
              {.minValue = 15, .maxValue = 45, .scrollSpeed = 15, .displayFormat = "%vms"});
    applyRule(*addRow("Good Hit Window", "Changes the amount of time you have\nfor hitting a \"Good\" in milliseconds.",
                   "goodWindow", "int"),
              {.minValue = 15, .maxValue = 90, .scrollSpeed = 30, .displayFormat = "%vms"});
    applyRule(*addRow("Bad Hit Window", "Changes the amount of time you have\nfor hitting a \"Bad\" in milliseconds.",
                   "badWindow", "int"),
              {.minValue = 15, .maxValue = 135, .scrollSpeed = 60, .displayFormat = "%vms"});
    // Steps of 0.1 need one decimal kept: Option::rounded() turns 2 + 0.1 into 2.1, while zero
    // decimals would round it back to 2.
    applyRule(*addRow("Safe Frames", "Changes how many frames you have for\nhitting a note earlier or late.",
                   "safeFrames", "float"),
              {.minValue = 2, .maxValue = 10, .changeValue = 0.1, .scrollSpeed = 5, .decimals = 1,
               .displayFormat = "%v"});
    addRow("Sustains as One Note",
        "If checked, Hold Notes can't be pressed if you miss,\nand count as a single Hit/Miss.\nUncheck this if you "
        "prefer the old Input System.",
        "guitarHeroSustains");
    buildScreen();
}

void GameplaySettingsSubState::onChangeAutoPause() {
    flixel::FlxG::autoPause = ClientPrefs::data->autoPause;
}

// Plays the sound at the volume now in the settings, so the new value must be written there before
// this callback runs.
void GameplaySettingsSubState::onChangeHitsoundVolume() {
    playMenuSound("hitsound", ClientPrefs::data->hitsoundVolume);
}

HX_REGISTER {
    using S = GameplaySettingsSubState;
    hx::bind<S>("options.GameplaySettingsSubState")
        .extends<BaseOptionsMenu>()
        .method("onChangeAutoPause", &S::onChangeAutoPause)
        .method("onChangeHitsoundVolume", &S::onChangeHitsoundVolume)
        .constructor<>();
}

} // namespace options
