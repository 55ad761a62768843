/*
 * Runs a menu that opens one of several editors and picks the mod folder in use. The labels in
 * entries and the class names in editorClasses are parallel lists, joined by curSelected. create()
 * builds the rows and the folder bar, then update() turns key presses into calls that move an
 * index or open an editor, and lays the rows out again around the selection. Editors are looked up
 * by registered name at run time, so a missing one leaves the menu open. The folder choice is
 * shared through Mods::currentModDirectory.
 */
#include "states/editors/MasterEditorMenu.hpp"

#include "backend/Controls.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "objects/Character.hpp"
#include "states/FreeplayState.hpp"
#include "states/LoadingState.hpp"
#include "states/MainMenuState.hpp"

namespace states::editors {

using backend::Paths;
using flixel::FlxG;

namespace {

struct Entry {
    const char* label;
    // Through the fading switch rather than straight through the engine.
    bool fade;
};
// The position here is also the index into editorClasses, so a new, removed or moved entry needs
// the same change there.
constexpr Entry entries[] = {
    {"Chart Editor", false},           {"Character Editor", false},         {"Week Editor", true},
    {"Menu Character Editor", true},   {"Dialogue Editor", false},          {"Dialogue Portrait Editor", false},
    {"Note Splash Debug", true},
};
constexpr int entryCount = static_cast<int>(std::size(entries));
// Must follow "Character Editor" if that entry moves, since construct() gives constructor
// arguments to this index alone.
constexpr int characterEditor = 1;

// Gives null when the name is not registered, and also when the object made is not a FlxState;
// openSelected() handles both alike.
hx::Ref<flixel::FlxState> construct(int index) {
    hx::Class* cls = hx::Class::resolve(MasterEditorMenu::editorClasses[index]);
    if (!cls) return nullptr;
    hx::Dynamic made;
    if (index == characterEditor) {
        // Its way out leads back to this menu, not to a song.
        const hx::Dynamic args[] = {hx::Dynamic(objects::Character::DEFAULT_CHARACTER), hx::Dynamic(false)};
        made = cls->construct(hx::Args(args));
    } else {
        made = cls->construct({});
    }
    return hx::Ref<flixel::FlxState>(made.as<flixel::FlxState>());
}

// Wraps around both ends of a list of `count`.
int wrapped(int value, int count) {
    // Meant for single steps: with a count of 7, -1 becomes 6 and 7 becomes 0, but a larger
    // overshoot lands on the same ends instead of carrying the remainder.
    if (value < 0) return count - 1;
    if (value >= count) return 0;
    return value;
}

} // namespace

std::vector<std::string> MasterEditorMenu::editorClasses = {
    "states.editors.ChartingState",          "states.editors.CharacterEditorState",
    "states.editors.WeekEditorState",        "states.editors.MenuCharacterEditorState",
    "states.editors.DialogueEditorState",    "states.editors.DialogueCharacterEditorState",
    "states.editors.NoteSplashDebugState",
};

MasterEditorMenu::MasterEditorMenu() {
    options = hx::make<hx::Array>();
    for (const Entry& e : entries)
        options->push(hx::String(e.label));
    directories = hx::make<hx::Array>();
    // This entry keeps the list from being empty, so changeDirectory() has a valid index even with
    // no mod folders installed.
    directories->push(nullptr);
}

void MasterEditorMenu::create() {
    FlxG::camera->set_bgColor(flixel::FlxColor(0xFF000000));
    backend::DiscordClient::changePresence("Editors Main Menu", nullptr);

    auto bg = hx::make<flixel::FlxSprite>(0, 0, hx::Dynamic(Paths::image("menuDesat")));
    bg->scrollFactor->set(0, 0);
    bg->set_color(flixel::FlxColor(0xFF353535));
    add(bg);

    grpTexts = hx::make<flixel::FlxTypedGroup<objects::Alphabet>>();
    add(grpTexts);
    for (int i = 0; i < static_cast<int>(options->items.size()); ++i) {
        auto text = hx::make<objects::Alphabet>(90, 320, options->get(i).toString(), true);
        text->isMenuItem = true;
        text->targetY = i;
        grpTexts->add(text);
        text->snapToPosition();
    }

    auto bar = hx::make<flixel::FlxSprite>(0, FlxG::height - 42);
    bar->makeGraphic(FlxG::width, 42, flixel::FlxColor(0xFF000000));
    bar->set_alpha(0.6);
    add(bar);

    directoryTxt = hx::make<flixel::FlxText>(bar->x, bar->y + 4, FlxG::width, "", 32);
    directoryTxt->setFormat(Paths::font("vcr.ttf"), 32, flixel::FlxColor::WHITE, "center");
    directoryTxt->scrollFactor->set(0, 0);
    add(directoryTxt);

    for (const hx::String& folder : backend::Mods::getModDirectories())
        directories->push(folder);
    const hx::String current = backend::Mods::currentModDirectory;
    // Finds the folder already in use so that the menu opens on it. Without a match curDirectory
    // stays 0, the entry for no folder.
    for (int i = 0; i < static_cast<int>(directories->items.size()); ++i) {
        const hx::Dynamic& d = directories->items[i];
        if (!d.isNull() && d.toString() == current) {
            curDirectory = i;
            break;
        }
    }
    // A change of 0 moves nothing but applies the current folder and writes its name on the bar,
    // so directories and directoryTxt must be ready by now.
    changeDirectory();
    changeSelection();

    FlxG::mouse->set_visible(false);
    MusicBeatState::create();
}

void MasterEditorMenu::update(double elapsed) {
    backend::Controls& controls = *get_controls();
    if (controls.get_UI_UP_P()) changeSelection(-1);
    if (controls.get_UI_DOWN_P()) changeSelection(1);
    if (controls.get_UI_LEFT_P()) changeDirectory(-1);
    if (controls.get_UI_RIGHT_P()) changeDirectory(1);
    if (controls.get_BACK()) MusicBeatState::switchState(hx::make<MainMenuState>());
    if (controls.get_ACCEPT()) openSelected();

    int i = 0;
    // Rows are numbered by their distance from the selection: with curSelected 2 the first gets -2
    // and the third 0, the one drawn at full alpha. The cast relies on grpTexts holding nothing
    // but Alphabet objects.
    grpTexts->forEach([this, &i](flixel::FlxBasic* member) {
        auto* text = static_cast<objects::Alphabet*>(member);
        text->targetY = i++ - curSelected;
        text->set_alpha(text->targetY == 0 ? 1 : 0.6);
    });
    MusicBeatState::update(elapsed);
}

// Constructs the editor before leaving, so a failure costs only a log line and a sound, and the
// menu and its music carry on.
void MasterEditorMenu::openSelected() {
    const Entry& entry = entries[curSelected];
    hx::Ref<flixel::FlxState> editor = construct(curSelected);
    if (!editor) {
        FlxG::log->add(hx::String("Editor not available: ") + editorClasses[curSelected]);
        FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
        return;
    }
    if (entry.fade) MusicBeatState::switchState(editor);
    else FlxG::switchState(LoadingState::getNextState(editor, false));
    // The music is muted, not stopped, and there may be none.
    if (FlxG::sound->music) FlxG::sound->music->set_volume(0);
    FreeplayState::destroyFreeplayVocals();
}

// Only moves the index; update() turns it into row positions and alpha.
void MasterEditorMenu::changeSelection(int change) {
    FlxG::sound->play(hx::Dynamic(Paths::sound("scrollMenu")), 0.4);
    curSelected = wrapped(curSelected + change, entryCount);
}

void MasterEditorMenu::changeDirectory(int change) {
    FlxG::sound->play(hx::Dynamic(Paths::sound("scrollMenu")), 0.4);
    curDirectory = wrapped(curDirectory + change, static_cast<int>(directories->items.size()));
    // Runs before the chosen folder is stored, so that choice has the last word. For the null
    // entry nothing is stored below, and the current folder stays as this call leaves it.
    backend::WeekData::setDirectoryFromWeek();
    const hx::Dynamic chosen = directories->get(curDirectory);
    if (chosen.isNull() || chosen.toString().empty()) {
        directoryTxt->set_text("< No Mod Directory Loaded >");
    } else {
        backend::Mods::currentModDirectory = chosen.toString();
        directoryTxt->set_text(hx::String("< Loaded Mod Directory: ") + chosen.toString() + " >");
    }
    // On screen only: the folder keeps its own case.
    directoryTxt->set_text(directoryTxt->get_text().toUpperCase());
}

// Default arguments are not part of a method pointer's type, so the 0 for change is repeated here
// for calls made by name.
HX_REGISTER {
    using S = MasterEditorMenu;
    hx::bind<S>("states.editors.MasterEditorMenu")
        .extends<backend::MusicBeatState>()
        .constructor<>()
        .var("options", &S::options)
        .var("grpTexts", &S::grpTexts)
        .var("directories", &S::directories)
        .var("curSelected", &S::curSelected)
        .var("curDirectory", &S::curDirectory)
        .var("directoryTxt", &S::directoryTxt)
        .method("changeSelection", &S::changeSelection, hx::arg("change") = 0)
        .method("changeDirectory", &S::changeDirectory, hx::arg("change") = 0);
}

} // namespace states::editors
