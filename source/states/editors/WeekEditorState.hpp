#pragma once
// The week editor's story-mode page: the week's fields on two tabs beside a live story-menu
// preview. The statics carry the week's id and a loaded week between the two pages.
#include "backend/MusicBeatState.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Anon.hpp"
#include "hx/ArrayOf.hpp"
#include "objects/MenuCharacter.hpp"
#include "objects/MenuItem.hpp"
#include "states/editors/EditorFileDialog.hpp"

namespace states::editors {

class WeekEditorState : public backend::MusicBeatState {
    HX_CLASS(WeekEditorState, backend::MusicBeatState)
    explicit WeekEditorState(hx::Ref<hx::Anon> weekFile = nullptr);

    hx::Ref<flixel::FlxText> txtWeekTitle;
    hx::Ref<flixel::FlxSprite> bgSprite;
    hx::Ref<flixel::FlxSprite> lock;
    hx::Ref<flixel::FlxText> txtTracklist;
    hx::Ref<flixel::FlxTypedGroup<objects::MenuCharacter>> grpWeekCharacters;
    hx::Ref<objects::MenuItem> weekThing;
    hx::Ref<flixel::FlxText> missingFileText;
    hx::Ref<hx::Anon> weekFile;
    hx::Ref<flixel::FlxUITabMenu> UI_box;
    hx::ArrayOf<flixel::FlxUIInputText> blockPressWhileTypingOn;
    hx::Ref<flixel::FlxUIInputText> songsInputText;
    hx::Ref<flixel::FlxUIInputText> backgroundInputText;
    hx::Ref<flixel::FlxUIInputText> displayNameInputText;
    hx::Ref<flixel::FlxUIInputText> weekNameInputText;
    hx::Ref<flixel::FlxUIInputText> weekFileInputText;
    hx::Ref<flixel::FlxUIInputText> opponentInputText;
    hx::Ref<flixel::FlxUIInputText> boyfriendInputText;
    hx::Ref<flixel::FlxUIInputText> girlfriendInputText;
    hx::Ref<flixel::FlxUICheckBox> hideCheckbox;
    hx::Ref<flixel::FlxUIInputText> weekBeforeInputText;
    hx::Ref<flixel::FlxUIInputText> difficultiesInputText;
    hx::Ref<flixel::FlxUICheckBox> lockedCheckbox;
    hx::Ref<flixel::FlxUICheckBox> hiddenUntilUnlockCheckbox;

    // The id of the week being edited, without ".json".
    static hx::String weekFileName;
    // A week the last load accepted, until the open page takes it.
    static hx::Ref<hx::Anon> loadedWeek;
    // The dialog now open ("_file" to scripts); one at a time for both pages.
    static EditorFileDialog dialog;

    void update(double elapsed) override;
    void create() override;
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;

    void addEditorBox();
    void addWeekUI();
    void addOtherUI();
    void reloadAllShit();
    void reloadBG();
    void reloadWeekThing();
    void recalculateStuffPosition();
    void updateText();

    static void loadWeek();
    static void saveWeek(const hx::Ref<hx::Anon>& weekFile);
    static void onLoadComplete(const hx::Dynamic& event);
    static void onLoadCancel(const hx::Dynamic& event);
    static void onLoadError(const hx::Dynamic& event);
    static void onSaveComplete(const hx::Dynamic& event);
    static void onSaveCancel(const hx::Dynamic& event);
    static void onSaveError(const hx::Dynamic& event);

private:
    hx::Ref<flixel::FlxUIInputText> field(double x, double y, double width);
    void setLockShown(bool locked);
};

} // namespace states::editors
