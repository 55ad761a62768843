/*
 * Shows a column of text rows and opens the page, or switches to the state, that the chosen label
 * names. create lays out the rows and registers the quit hook, update turns key presses into calls
 * to changeSelection, leave or openSelectedSubstate, and destroy takes the hook off again. The
 * selected index is static and shared by every instance, while the rows and the two arrows belong
 * to this one. The settings are written on entry and after a page closes, and read back on the way
 * out.
 */
#include "options/OptionsState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/StageData.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "hx/Bind.hpp"
#include "options/ControlsSubState.hpp"
#include "options/GameplaySettingsSubState.hpp"
#include "options/GraphicsSettingsSubState.hpp"
#include "options/MenuAssets.hpp"
#include "options/NoteOffsetState.hpp"
#include "options/VisualsUISubState.hpp"
#include "states/LoadingState.hpp"
#include "states/PlayState.hpp"
#include "substates/SongExit.hpp"

namespace options {

using backend::ClientPrefs;
using flixel::FlxG;

int OptionsState::curSelected = 0;
bool OptionsState::onPlayState = false;

OptionsState::OptionsState()
    : options{"Note Colors", "Controls", "Adjust Delay and Combo", "Graphics", "Visuals and UI", "Gameplay"} {}

void OptionsState::create() {
    backend::DiscordClient::changePresence("Options Menu");

    add(centredPicture("titlebg"));

    grpOptions = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpOptions);
    // Spreads the rows evenly around the screen's middle, 100 pixels apart. With six rows half is
    // 3, so the first is shifted by 100 * (0 - 3) + 50 = -250 and the last by 250.
    const double half = options.size() / 2.0;
    for (size_t i = 0; i < options.size(); ++i) {
        auto row = hx::make<objects::Alphabet>(0, 0, options[i], true);
        row->screenCenter();
        row->set_y(row->y + 100 * (static_cast<double>(i) - half) + 50);
        grpOptions->add(row);
    }
    selectorLeft = hx::make<objects::Alphabet>(0, 0, ">", true);
    add(selectorLeft);
    selectorRight = hx::make<objects::Alphabet>(0, 0, "<", true);
    add(selectorRight);

    // A step of 0 keeps the remembered row but dims the others and places the arrows, so the group
    // and both selectors must exist by now.
    changeSelection(0);
    ClientPrefs::saveSettings();
    quitSaver_.start();
    backend::MusicBeatState::create();
}

void OptionsState::changeSelection(int change) {
    const int count = static_cast<int>(options.size());
    curSelected += change;
    // Stepping past either end wraps: with six rows, -1 becomes 5 and 6 becomes 0.
    if (curSelected < 0) curSelected = count - 1;
    if (curSelected >= count) curSelected = 0;
    int k = 0;
    grpOptions->forEach([&](objects::Alphabet* row) {
        // The distance from the selected row, which gets 0. The count follows the group's order,
        // the same as that of the labels.
        row->targetY = k++ - curSelected;
        row->set_alpha(0.6);
        if (row->targetY != 0) return;
        row->set_alpha(1);
        selectorLeft->setPosition(row->x - 63, row->y);
        selectorRight->setPosition(row->x + row->get_width() + 15, row->y);
    });
    playMenuSound("scrollMenu");
}

// The labels are compared as text, so renaming a row in the constructor needs the same change
// here.
void OptionsState::openSelectedSubstate(const hx::String& label) {
    if (label == "Controls") openSubState(hx::make<ControlsSubState>());
    else if (label == "Adjust Delay and Combo") backend::MusicBeatState::switchState(hx::make<NoteOffsetState>());
    else if (label == "Graphics") openSubState(hx::make<GraphicsSettingsSubState>());
    else if (label == "Visuals and UI") openSubState(hx::make<VisualsUISubState>());
    else if (label == "Gameplay") openSubState(hx::make<GameplaySettingsSubState>());
}

void OptionsState::leave() {
    playMenuSound("cancelMenu");
    // Without a chart there is no song to go back to.
    if (onPlayState && states::PlayState::SONG) {
        // A null state falls through to the main menu below.
        if (hx::Ref<flixel::FlxState> play = substates::SongExit::makeState("states.PlayState")) {
            backend::StageData::loadDirectory(states::PlayState::SONG);
            FlxG::switchState(states::LoadingState::getNextState(play, false));
            if (FlxG::sound->music) FlxG::sound->music->set_volume(0);
            return;
        }
    }
    if (hx::Ref<flixel::FlxState> menu = substates::SongExit::makeState("states.MainQUIB"))
        backend::MusicBeatState::switchState(menu);
}

void OptionsState::update(double elapsed) {
    backend::MusicBeatState::update(elapsed);
    backend::Controls& controls = *get_controls();
    if (controls.get_UI_UP_P()) changeSelection(-1);
    if (controls.get_UI_DOWN_P()) changeSelection(1);
    // Back wins when both keys arrive in one frame. The index is in range here because
    // changeSelection has wrapped it.
    if (controls.get_BACK()) leave();
    else if (controls.get_ACCEPT()) openSelectedSubstate(options[static_cast<size_t>(curSelected)]);
}

void OptionsState::closeSubState() {
    backend::MusicBeatState::closeSubState();
    ClientPrefs::saveSettings();
    backend::DiscordClient::changePresence("Options Menu");
}

void OptionsState::destroy() {
    quitSaver_.stop();
    ClientPrefs::loadPrefs();
    backend::MusicBeatState::destroy();
}

HX_REGISTER {
    using S = OptionsState;
    hx::bind<S>("options.OptionsState")
        .extends<backend::MusicBeatState>()
        .prop("options",
              [](S& s) {
                  // Scripts get a fresh array on each read, so changing it does not alter the
                  // menu's rows.
                  auto list = hx::make<hx::Array>();
                  for (const hx::String& label : s.options) list->push(hx::Dynamic(label));
                  return list;
              })
        .var("grpOptions", &S::grpOptions)
        .var("selectorLeft", &S::selectorLeft)
        .var("selectorRight", &S::selectorRight)
        .staticVar("curSelected", &S::curSelected)
        .staticVar("onPlayState", &S::onPlayState)
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0)
        .method("openSelectedSubstate", &S::openSelectedSubstate, hx::arg("label"))
        .constructor<>();
}

} // namespace options
