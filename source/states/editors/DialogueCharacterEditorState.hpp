#pragma once
// The dialogue portrait editor: one portrait file edited in place beside a speech bubble and a
// sample line. The "Character" tab previews the portrait as the box shows it; the "Animations"
// tab shows two ghosts, red for an expression's talking form and blue for its idle form, whose
// offsets the keys move.
#include "backend/MusicBeatState.hpp"
#include "cutscenes/DialogueCharacter.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/TypedAlphabet.hpp"
#include "states/editors/EditorFileDialog.hpp"

#include <vector>

namespace states::editors {

class DialogueCharacterEditorState : public backend::MusicBeatState {
    HX_CLASS(DialogueCharacterEditorState, backend::MusicBeatState)
    explicit DialogueCharacterEditorState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    static hx::String TIP_TEXT_MAIN;
    static hx::String TIP_TEXT_OFFSET;
    static hx::String DEFAULT_TEXT;

    hx::Ref<flixel::FlxSprite> box;
    hx::Ref<objects::TypedAlphabet> daText;
    hx::Ref<flixel::FlxText> tipText;
    hx::Ref<flixel::FlxText> offsetLoopText;
    hx::Ref<flixel::FlxText> offsetIdleText;
    hx::Ref<flixel::FlxText> animText;
    hx::Ref<flixel::FlxCamera> camGame;
    hx::Ref<flixel::FlxCamera> camHUD;
    hx::Ref<flixel::FlxSpriteGroup> mainGroup;
    hx::Ref<flixel::FlxSpriteGroup> hudGroup;
    hx::Ref<cutscenes::DialogueCharacter> character;
    hx::Ref<cutscenes::DialogueCharacter> ghostLoop;
    hx::Ref<cutscenes::DialogueCharacter> ghostIdle;
    int curAnim = 0;
    hx::Ref<flixel::FlxUITabMenu> UI_typebox;
    hx::Ref<flixel::FlxUITabMenu> UI_mainbox;
    hx::Ref<flixel::FlxUICheckBox> leftCheckbox;
    hx::Ref<flixel::FlxUICheckBox> centerCheckbox;
    hx::Ref<flixel::FlxUICheckBox> rightCheckbox;
    hx::String curSelectedAnim;
    std::vector<hx::String> animationArray;
    hx::Ref<flixel::FlxUIDropDownMenu> animationDropDown;
    hx::Ref<flixel::FlxUIInputText> animationInputText;
    hx::Ref<flixel::FlxUIInputText> loopInputText;
    hx::Ref<flixel::FlxUIInputText> idleInputText;
    hx::Ref<flixel::FlxUIInputText> imageInputText;
    hx::Ref<flixel::FlxUINumericStepper> scaleStepper;
    hx::Ref<flixel::FlxUINumericStepper> xStepper;
    hx::Ref<flixel::FlxUINumericStepper> yStepper;
    std::vector<hx::Ref<flixel::FlxUIInputText>> blockPressWhileTypingOn;
    int currentGhosts = 0;
    hx::String lastTab = "Character";
    bool transitioning = false;
    // Scripts see its file as `_file`.
    EditorFileDialog dialog;

    void create() override;
    void update(double elapsed) override;
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;
    void destroy() override;

    void addEditorBox();
    void addTypeUI();
    void addAnimationsUI();
    void addCharacterUI();
    hx::String ClipboardAdd(hx::String prefix = "");

    void reloadCharacter();
    void reloadAnimationsDropDown();
    void updateCharTypeBox();
    void updateTextBox();

    void loadCharacter();
    void onLoadComplete(const hx::Dynamic& event = nullptr);
    void onLoadCancel(const hx::Dynamic& event = nullptr);
    void onLoadError(const hx::Dynamic& event = nullptr);
    void saveCharacter();
    void onSaveComplete(const hx::Dynamic& event = nullptr);
    void onSaveCancel(const hx::Dynamic& event = nullptr);
    void onSaveError(const hx::Dynamic& event = nullptr);
    // The file name a save proposes, from the image field.
    hx::String proposedName() const;

private:
    hx::Anon& record() const;
    // The record's expression list, made when `create` and missing.
    hx::Array* animations(bool create = false) const;
    hx::Anon* selectedRecord() const;
    void showOffsets(const hx::Anon& entry);
    void showCounter();
    void onAnimationChosen(const hx::String& id);
    void addOrUpdateAnimation();
    void removeAnimation();
    void setSide(const char* side);
    void updateKeys(double elapsed);
    void moveOffsets();
    void switchMode();
    void browseExpressions();
};

} // namespace states::editors
