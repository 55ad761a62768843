// The Settings tab: which character is edited, rebuilt from its file, replaced by the template,
// or moved to the other side.
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Std.hpp"
#include "objects/Character.hpp"
#include "states/editors/CharacterEditorState.hpp"
#include "sys/FileSystem.hpp"

namespace states::editors {

using backend::Paths;

void CharacterEditorState::addSettingsUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    // Must match the tab id given in makeUIMenu.
    tab->name = "Settings";

    check_player = hx::make<flixel::FlxUICheckBox>(10, 60, nullptr, nullptr, "Playable Character", 100);
    check_player->set_checked(character->isPlayer);
    check_player->callback = [this] { togglePlayer(); };

    auto reloadButton = hx::make<flixel::FlxButton>(140, 20, "Reload Char", [this] { reloadChar(); });
    auto templateButton = hx::make<flixel::FlxButton>(140, 50, "Load Template", [this] { loadTemplate(); });
    templateButton->set_color(flixel::FlxColor::RED);
    templateButton->label->set_color(flixel::FlxColor::WHITE);

    // Starts with a one-entry placeholder list, because reloadCharacterDropDown fills an existing
    // widget. The true argument makes each id the entry's position in the list, which
    // chooseCharacter turns back into a name.
    charDropDown = hx::make<flixel::FlxUIDropDownMenu>(
        10, 30,
        flixel::FlxUIDropDownMenu::makeStrIdLabelArray(hx::Array::of(std::vector<hx::String>{""}), true),
        [this](hx::String id) { chooseCharacter(id); });
    reloadCharacterDropDown();
    charDropDown->set_selectedLabel(_char);

    tab->add(hx::make<flixel::FlxText>(charDropDown->x, charDropDown->y - 18, 0, "Character:"));
    tab->add(check_player);
    tab->add(reloadButton);
    tab->add(templateButton);
    // Added last so that its open list covers the other widgets of the tab.
    tab->add(charDropDown);
    UI_box->addGroup(tab);
}

// Changing sides also mirrors the sprite, so isPlayer and flipX are flipped together. Position and
// pointer depend on the side and are refreshed afterwards.
void CharacterEditorState::togglePlayer() {
    character->isPlayer = !character->isPlayer;
    character->set_flipX(!character->flipX);
    updateCharacterPositions();
    updatePointerPos(false);
}

// The panels are refilled after the rebuild so they show the reloaded values, and the list is read
// again, which picks up character files added meanwhile.
void CharacterEditorState::reloadChar() {
    addCharacter(true);
    updatePointerPos();
    reloadCharacterOptions();
    reloadCharacterDropDown();
}

// Loads the template record into the existing character object and leaves _char alone, so the
// drop-down still selects the earlier name. Tint and alpha are reset by hand, then every view of
// the old data is refreshed.
void CharacterEditorState::loadTemplate() {
    character->loadCharacterFile(templateCharacter());
    character->set_color(flixel::FlxColor::WHITE);
    character->set_alpha(1);
    reloadAnimList();
    reloadCharacterOptions();
    updateCharacterPositions();
    updatePointerPos();
    reloadCharacterDropDown();
    updateHealthBar();
}

// The id is a position in characterList: "2" picks the third name. Text that is not a number
// counts as 0, and a position outside the list is ignored.
void CharacterEditorState::chooseCharacter(const hx::String& id) {
    const hx::Dynamic parsed = hx::Std::parseInt(id);
    const int index = parsed.isNull() ? 0 : parsed.asInt();
    if (index < 0 || static_cast<size_t>(index) >= characterList.size()) return;
    const hx::String name = characterList[static_cast<size_t>(index)];
    if (name.view().empty()) return;

    // A name from a list file becomes a path only while it stays inside the content trees.
    const bool exists = Paths::isSafeKey(name.view()) &&
                        sys::FileSystem::exists(Paths::getPath(hx::String("characters/") + name + ".json", "TEXT", {}, true));
    if (!exists) {
        // _char has not changed yet, so rebuilding the list also puts the selection back on the
        // character still being edited.
        reloadCharacterDropDown();
        flixel::FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
        return;
    }
    // Set before the refreshes, since reloadCharacterDropDown selects whatever _char holds.
    _char = name;
    addCharacter();
    reloadCharacterOptions();
    reloadCharacterDropDown();
    updatePointerPos();
}

} // namespace states::editors
