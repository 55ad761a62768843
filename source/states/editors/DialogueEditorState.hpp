#pragma once
// The dialogue editor: one dialogue file in memory, one line shown at a time in a small panel
// and previewed as the in-game box shows it (the speaker's portrait, the bubble by side and
// mood, the words typed at the line's speed).
#include "backend/MusicBeatState.hpp"
#include "cutscenes/DialogueCharacter.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Anon.hpp"
#include "objects/TypedAlphabet.hpp"
#include "states/editors/EditorFileDialog.hpp"

#include <vector>

namespace states::editors {

class DialogueEditorState : public backend::MusicBeatState {
    HX_CLASS(DialogueEditorState, backend::MusicBeatState)
    explicit DialogueEditorState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    static hx::String DEFAULT_TEXT;
    static double DEFAULT_SPEED;
    static hx::String DEFAULT_BUBBLETYPE;

    hx::Ref<cutscenes::DialogueCharacter> character;
    hx::Ref<flixel::FlxSprite> box;
    hx::Ref<objects::TypedAlphabet> daText;
    hx::Ref<flixel::FlxText> selectedText;
    hx::Ref<flixel::FlxText> animText;
    hx::Ref<hx::Anon> defaultLine;
    hx::Ref<hx::Anon> dialogueFile;
    hx::Ref<flixel::FlxUITabMenu> UI_box;
    hx::Ref<flixel::FlxUIInputText> characterInputText;
    hx::Ref<flixel::FlxUIInputText> lineInputText;
    hx::Ref<flixel::FlxUICheckBox> angryCheckbox;
    hx::Ref<flixel::FlxUINumericStepper> speedStepper;
    hx::Ref<flixel::FlxUIInputText> soundInputText;
    int curSelected = 0;
    int curAnim = 0;
    std::vector<hx::Ref<flixel::FlxUIInputText>> blockPressWhileTypingOn;
    bool transitioning = false;
    // Scripts see its file as `_file`.
    EditorFileDialog dialog;

    void create() override;
    void update(double elapsed) override;
    void getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic& data,
                  const hx::Dynamic& params) override;
    void destroy() override;

    void addEditorBox();
    void addDialogueLineUI();
    hx::Ref<hx::Anon> copyDefaultLine() const;
    void changeText(int delta = 0);
    void characterAnimSpeed();
    void reloadCharacter();
    void reloadText(bool finishNow);
    void updateTextBox();

    void loadDialogue();
    void onLoadComplete(const hx::Dynamic& event = nullptr);
    void onLoadCancel(const hx::Dynamic& event = nullptr);
    void onLoadError(const hx::Dynamic& event = nullptr);
    void saveDialogue();
    void onSaveComplete(const hx::Dynamic& event = nullptr);
    void onSaveCancel(const hx::Dynamic& event = nullptr);
    void onSaveError(const hx::Dynamic& event = nullptr);

private:
    hx::Anon& line() const;
    hx::Array* lines() const;
    // The portrait's expression list, or null.
    hx::Array* portraitAnimations() const;
    void showAnimLine(const hx::String& name, int count);
    void updateKeys();
    void stepExpression(int step);
    void onPortraitTyped();
};

} // namespace states::editors
