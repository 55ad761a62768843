#pragma once
// The menu-character editor: one story-menu character file, shown in the slot it is edited for
// among the three default slots of the story menu.
#include "backend/MusicBeatState.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Anon.hpp"
#include "hx/ArrayOf.hpp"
#include "objects/MenuCharacter.hpp"
#include "states/editors/EditorFileDialog.hpp"

namespace states::editors {

class MenuCharacterEditorState : public backend::MusicBeatState {
    HX_CLASS(MenuCharacterEditorState, backend::MusicBeatState)
    MenuCharacterEditorState();

    hx::Ref<flixel::FlxTypedGroup<objects::MenuCharacter>> grpWeekCharacters;
    hx::Ref<hx::Anon> characterFile;
    hx::Ref<flixel::FlxText> txtOffsets;
    hx::Ref<hx::Array> defaultCharacters;
    hx::Ref<flixel::FlxUITabMenu> UI_typebox;
    hx::Ref<flixel::FlxUITabMenu> UI_mainbox;
    hx::ArrayOf<flixel::FlxUIInputText> blockPressWhileTypingOn;
    hx::Ref<flixel::FlxUICheckBox> opponentCheckbox;
    hx::Ref<flixel::FlxUICheckBox> boyfriendCheckbox;
    hx::Ref<flixel::FlxUICheckBox> girlfriendCheckbox;
    int curTypeSelected = 0;
    hx::Ref<flixel::FlxUIInputText> imageInputText;
    hx::Ref<flixel::FlxUIInputText> idleInputText;
    hx::Ref<flixel::FlxUIInputText> confirmInputText;
    hx::Ref<flixel::FlxUINumericStepper> scaleStepper;
    hx::Ref<flixel::FlxUICheckBox> flipXCheckbox;
    // The open dialog ("_file" to scripts).
    EditorFileDialog dialog;

    void update(double elapsed) override;
    void create() override;
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;
    void destroy() override;

    void updateCharTypeBox();
    void updateCharacters();
    void reloadSelectedCharacter();
    void updateOffset();

    void addEditorBox();
    void addTypeUI();
    void addCharacterUI();
    void loadCharacter();
    void onLoadComplete(const hx::Dynamic& event);
    void onLoadCancel(const hx::Dynamic& event);
    void onLoadError(const hx::Dynamic& event);
    void saveCharacter();
    void onSaveComplete(const hx::Dynamic& event);
    void onSaveCancel(const hx::Dynamic& event);
    void onSaveError(const hx::Dynamic& event);

    // The record an editor starts with.
    static hx::Ref<hx::Anon> defaultRecord();
    // The file name a save proposes for an image name.
    static hx::String savedName(const hx::String& image);

private:
    objects::MenuCharacter* selected() const;
    // Moves the drawing offset by whole pixels.
    void moveOffset(int dx, int dy);
};

} // namespace states::editors
