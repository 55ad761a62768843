// The side panel's Song page: title, voices, tempo, speed, characters and stage, and the
// editor's file actions.
#include "states/editors/ChartEntries.hpp"
#include "states/editors/ChartPanelWidgets.hpp"
#include "states/editors/ChartingState.hpp"

#include "backend/Conductor.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/KavroCamera.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Exception.hpp"
#include "hx/StringTools.hpp"
#include "hx/Type.hpp"
#include "kavrolua/ScriptNames.hpp"
#include "states/PlayState.hpp"
#include "sys/FileSystem.hpp"

#include <set>

namespace states::editors {

using backend::Conductor;
using backend::Mods;
using flixel::FlxG;

namespace {

// The folders a name list searches: the mods root, the current mod, the built-in tree, then
// the global mods. Mod folder names that are not one plain component are passed over.
std::vector<hx::String> searchFolders(const char* sub) {
    // With "characters" as sub and a mod folder "foo", this gives "mods/foo/characters/".
    const hx::String tail = hx::String("/") + sub + "/";
    // The order counts: the name lists built from these folders keep a name where it is first met,
    // so earlier folders decide its place.
    std::vector<hx::String> folders{hx::String("mods/") + sub + "/"};
    if (Mods::isValidFolderName(Mods::currentModDirectory))
        folders.push_back(hx::String("mods/") + Mods::currentModDirectory + tail);
    folders.push_back(hx::String("assets/shared/") + sub + "/");
    // The current mod can be listed here as well and so be searched twice; the callers' sets of
    // seen names absorb the repeat.
    for (const hx::String& mod : Mods::globalMods)
        if (Mods::isValidFolderName(mod)) folders.push_back(hx::String("mods/") + mod + tail);
    return folders;
}

bool blank(const hx::String& s) {
    return hx::StringTools::trim(s).empty();
}

// The ".json" file names of the folders, less the ending, each folder's in name order.
template <class Take> void jsonNames(const std::vector<hx::String>& folders, Take&& take) {
    for (const hx::String& folder : folders) {
        // A mod need not have every kind of folder, so a missing one is simply passed over.
        if (!sys::FileSystem::isDirectory(folder)) continue;
        for (const hx::String& entry : backend::CoolUtil::sortedListing(folder)) {
            const hx::String path = folder + entry;
            if (sys::FileSystem::isDirectory(path) || !hx::StringTools::endsWith(path, ".json")) continue;
            // ".json" is five characters, so "bf.json" yields "bf".
            take(entry.substr(0, entry.length() - 5));
        }
    }
}

// Names from the list files come first in their own order, followed by names found as files and
// not seen yet. The "-dead" filter applies only to the files; a list file can still bring such a
// name in.
std::vector<hx::String> characterNames() {
    std::vector<hx::String> list = Mods::mergeAllTextsNamed("data/characterList.txt", "assets/shared/");
    std::set<std::string> seen;
    for (const hx::String& name : list)
        if (!blank(name)) seen.insert(name.str());
    jsonNames(searchFolders("characters"), [&](const hx::String& name) {
        // The insert stands last in the test, so a rejected name is never recorded as seen. It
        // reports false for a name already taken.
        if (blank(name) || hx::StringTools::endsWith(name, "-dead") || !seen.insert(name.str()).second) return;
        list.push_back(name);
    });
    return list;
}

// Works like characterNames, but blank lines of the list files are dropped as well. If nothing is
// found, "stage" is added so the drop-down has an entry.
std::vector<hx::String> stageNames() {
    std::vector<hx::String> list;
    std::set<std::string> seen;
    for (const hx::String& name : Mods::mergeAllTextsNamed("data/stageList.txt", "assets/shared/")) {
        if (!blank(name)) list.push_back(name);
        seen.insert(name.str());
    }
    jsonNames(searchFolders("stages"), [&](const hx::String& name) {
        if (blank(name) || !seen.insert(name.str()).second) return;
        list.push_back(name);
    });
    if (list.empty()) list.emplace_back("stage");
    return list;
}

using panel::caption;

} // namespace

// Makes a drop-down whose choice is written to the song under key, then runs the optional
// follow-up. The callback keeps its own copy of names, because it runs long after the caller's
// vector is gone, and the ids are indices into that copy.
hx::Ref<flixel::FlxUIDropDownMenu> ChartingState::nameDropDown(double x, double y, const std::vector<hx::String>& names,
                                                              const char* key, std::function<void()> then) {
    auto list = flixel::FlxUIDropDownMenu::makeStrIdLabelArray(hx::Array::of(names), true);
    auto menu = hx::make<flixel::FlxUIDropDownMenu>(x, y, list, [this, names, key, then](hx::String id) {
        const int index = chart::parseIndex(id);
        // An id outside the list leaves the song unchanged, though the follow-up still runs.
        if (index >= 0 && index < static_cast<int>(names.size())) _song->set(key, names[index]);
        if (then) then();
    });
    menu->set_selectedLabel(_song->get(key).toString());
    blockPressWhileScrolling.push_back(menu);
    return menu;
}

// Opens a confirmation prompt and leaves action to its accept callback. This method returns before
// the user has answered, so an action must capture by value whatever it needs. If the prompt class
// cannot be found, nothing happens and the action is not run.
void ChartingState::confirmThen(std::function<void()> action) {
    hx::Class* prompt = hx::Type::resolveClass("substates.Prompt");
    if (!prompt) return;
    // The prompt takes a script-style function, so the plain action is wrapped in one that returns
    // null.
    auto ok = hx::function([action](hx::Args) {
        action();
        return hx::Dynamic();
    });
    auto made = hx::Type::createInstance(
        prompt, hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{
                    "This action will clear current progress.\n\nProceed?", 0, ok, nullptr, ignoreWarnings})));
    if (auto* sub = made.as<flixel::FlxSubState>()) openSubState(hx::Ref<flixel::FlxSubState>(sub));
}

// Replaces the song's events with those of its events.json, after confirmation. The file is looked
// for first, so a song without one brings up no prompt.
void ChartingState::loadEventsFile() {
    const hx::String name = backend::Paths::formatToSongPath(_song->get("song").toString());
    // The title becomes part of a path below, so one that isPlain refuses ends here.
    if (!kavrolua::ScriptNames::isPlain(name.view())) return;
    const hx::String file = hx::String("data/") + name + "/events.json";
    // Either place is enough: the mod folders or the path getPath gives.
    if (!sys::FileSystem::exists(backend::Paths::modFolders(file)) &&
        !sys::FileSystem::exists(backend::Paths::getPath(file, "TEXT")))
        return;
    confirmThen([this, name] {
        // Read whole before anything changes: a broken file keeps the events there are.
        hx::Ref<backend::SongChart> loaded;
        try {
            loaded = backend::Song::loadFromJson("events", name);
        } catch (const hx::Exception& e) {
            showLoadError(e.value().toString());
            return;
        }
        // A failed load and an "events" field that is no list both end up as null and are reported
        // alike.
        hx::Array* list = loaded ? loaded->get("events").as<hx::Array>() : nullptr;
        if (!list) {
            showLoadError("events.json holds no event list");
            return;
        }
        // A selected event group belongs to the list about to be replaced, so it is let go first.
        // A selected note is not affected and stays selected.
        if (chart::isEventGroup(curSelectedNote.get())) dropSelection();
        _song->set("events", hx::Dynamic(list));
        changeSection(curSec);
    });
}

// Restores the string that autosaveSong stored, after confirmation. A slot holding no string ends
// quietly, while text that fails to parse is reported. The chart in play is replaced only once the
// parse has succeeded.
void ChartingState::loadAutosave() {
    confirmThen([this] {
        const hx::Dynamic stored = FlxG::save->data ? FlxG::save->data->get("autosave") : hx::Dynamic();
        if (!stored.isString()) return;
        hx::Ref<backend::SongChart> chart;
        try {
            chart = backend::Song::parseJSONshit(stored.asString());
        } catch (const hx::Exception& e) {
            showLoadError(e.value().toString());
            return;
        }
        if (!chart) {
            showLoadError("the autosave holds no chart");
            return;
        }
        // The chart is put in place before the reset, so the restarted state finds it there.
        PlayState::SONG = chart;
        backend::MusicBeatState::resetState();
    });
}

// Builds the Song page and the editor's file actions. The buttons that reload or clear the chart
// go through confirmThen, while saving and reloading the audio act at once.
void ChartingState::addSongUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Song";

    UI_songTitle = hx::make<flixel::FlxUIInputText>(10, 10, 70, _song->get("song").toString(), 8);
    blockPressWhileTypingOn.push_back(UI_songTitle);

    auto voices = hx::make<flixel::FlxUICheckBox>(10, 25, nullptr, nullptr, "Has voice track", 100);
    voices->set_checked(_song->get("needsVoices").truthy());
    // The callback is stored in the very box it reads, so it holds a plain pointer and not another
    // reference to its owner.
    flixel::FlxUICheckBox* voicesBox = voices.get();
    voices->callback = [this, voicesBox] { _song->set("needsVoices", voicesBox->get_checked()); };

    auto save = hx::make<flixel::FlxButton>(110, 8, "Save", [this] { saveLevel(); });
    auto reloadAudio = hx::make<flixel::FlxButton>(save->x + 90, save->y, "Reload Audio", [this] {
        // The loader takes no track from a title that makes no plain folder name.
        currentSongName = backend::Paths::formatToSongPath(UI_songTitle->get_text());
        // The characters' voice file names are refreshed before the audio is loaded, and the
        // waveform is redrawn after it.
        updateJsonData();
        loadSong();
        updateWaveform();
    });
    auto reloadJson = hx::make<flixel::FlxButton>(reloadAudio->x, save->y + 30, "Reload JSON", [this] {
        confirmThen([this] { loadJson(_song->get("song").toString().toLowerCase()); });
    });
    auto autosave = hx::make<flixel::FlxButton>(reloadJson->x, reloadJson->y + 30, "Load Autosave", [this] {
        loadAutosave();
    });
    auto loadEvents = hx::make<flixel::FlxButton>(autosave->x, autosave->y + 30, "Load Events", [this] {
        loadEventsFile();
    });
    auto saveEventsButton = hx::make<flixel::FlxButton>(110, reloadJson->y, "Save Events", [this] { saveEvents(); });
    auto clearEventsButton = panel::button(
        320, 310, "Clear events", [this] { confirmThen([this] { clearEvents(); }); }, panel::RED, panel::WHITE);
    auto clearNotesButton = panel::button(
        320, clearEventsButton->y + 30, "Clear notes", [this] { confirmThen([this] { clearSong(); }); }, panel::RED,
        panel::WHITE);

    auto bpm = hx::make<flixel::FlxUINumericStepper>(10, 70, 1, 1, 1, 400, 3);
    bpm->set_value(Conductor::bpm);
    // This name and "song_speed" below route the steppers to their branches in getEvent; they have
    // no callbacks of their own.
    bpm->name = "song_bpm";
    blockPressWhileTypingOnStepper.push_back(bpm);
    auto speed = hx::make<flixel::FlxUINumericStepper>(10, bpm->y + 35, 0.1, 1, 0.1, 10, 2);
    speed->set_value(_song->get("speed").asFloat());
    speed->name = "song_speed";
    blockPressWhileTypingOnStepper.push_back(speed);

    // One scan of the folders serves all three character menus.
    const std::vector<hx::String> characters = characterNames();
    // The character data is refreshed first because the heads are updated after it.
    const auto refreshCharacters = [this] {
        updateJsonData();
        updateHeads();
    };
    // Each menu hangs off the one before: with speed at y 105, player1 lands at 150, gf at 190 and
    // player2 at 230. They are added to the tab from the bottom up, so the open list of an upper
    // menu draws over the menus below it.
    auto player1 = nameDropDown(10, speed->y + 45, characters, "player1", refreshCharacters);
    auto gf = nameDropDown(player1->x, player1->y + 40, characters, "gfVersion", refreshCharacters);
    auto player2 = nameDropDown(player1->x, gf->y + 40, characters, "player2", refreshCharacters);
    // The stage needs no follow-up, so the null becomes an empty function, which nameDropDown
    // tests for before calling.
    stageDropDown = nameDropDown(player1->x + 140, player1->y, stageNames(), "stage", nullptr);
    // The scrolling list runs boyfriend, girlfriend, opponent, stage: as made above.

    for (const hx::Ref<flixel::FlxSprite>& w :
         std::vector<hx::Ref<flixel::FlxSprite>>{UI_songTitle, voices, clearEventsButton, clearNotesButton, save,
                                                 saveEventsButton, reloadAudio, reloadJson, autosave, loadEvents, bpm,
                                                 speed, caption(*bpm, "Song BPM:"), caption(*bpm, "Song Offset:", 100),
                                                 caption(*speed, "Song Speed:"), caption(*player2, "Opponent:"),
                                                 caption(*gf, "Girlfriend:"), caption(*player1, "Boyfriend:"),
                                                 caption(*stageDropDown, "Stage:"), player2, gf, player1,
                                                 stageDropDown})
        tab->add(w);
    UI_box->addGroup(tab);

    // Building this page also sets up the camera and makes it follow camPos, so leaving the page
    // out would lose that too.
    initKavroCamera()->follow(camPos, flixel::FlxCameraFollowStyle::LOCKON, 999);
}

} // namespace states::editors
