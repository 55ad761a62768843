// The dialogue editor's widget events, frame loop and keys, and its two file dialogs.
#include "states/editors/DialogueEditorState.hpp"

#include "backend/ClientPrefs.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "hx/Json.hpp"
#include "hx/Sys.hpp"
#include "states/editors/EditorKeys.hpp"

#include <cmath>

namespace states::editors {

using flixel::FlxG;
using flixel::FlxKey;

// Routes widget changes into the selected line's record and the preview together, so a later save
// writes what the panel shows. The text fields share one event id and are told apart by comparing
// the sender with the stored pointers. The angry checkbox is absent here because it works through
// its own callback.
void DialogueEditorState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic&,
                                   const hx::Dynamic&) {
    if (id == "change_input_text" && sender.as<flixel::FlxUIInputText>()) {
        const auto* field = sender.as<flixel::FlxUIInputText>();
        if (field == characterInputText.get()) {
            onPortraitTyped();
        } else if (field == lineInputText.get()) {
            line().set("text", hx::Dynamic(lineInputText->get_text()));
            daText->set_text(lineInputText->get_text());
            reloadText(true);
        } else if (field == soundInputText.get()) {
            daText->finishText();
            line().set("sound", hx::Dynamic(soundInputText->get_text()));
            daText->sound = soundInputText->get_text();
        }
    } else if (id == "change_numeric_stepper" && sender.as<flixel::FlxUINumericStepper>() == speedStepper.get()) {
        const double value = speedStepper->get_value();
        // NaN and anything under 0.001 are stored as a plain 0, so 0.0004 becomes 0 while 0.005
        // stays. A zero delay also keeps reloadText from starting the talking animation.
        const double speed = std::isnan(value) || value < 0.001 ? 0 : value;
        line().set("speed", hx::Dynamic(speed));
        daText->delay = speed;
        reloadText(false);
    }
}

// Runs on each change of the name field, so half-typed names pass through here too. The JSON must
// be reloaded before reloadCharacter, which takes the image, position and expressions from it.
void DialogueEditorState::onPortraitTyped() {
    character->reloadCharacterJson(characterInputText->get_text());
    reloadCharacter();
    const hx::Array* anims = portraitAnimations();
    if (const int n = anims ? anims->get_length() : 0; n >= 1) {
        // The old index may lie past the end of the new portrait's list, so the selection restarts
        // at the first expression.
        curAnim = 0;
        if (const hx::String name = character->expressionName(0); !name.isNull()) {
            character->playAnim(name, daText->finishedText);
            showAnimLine(name, n);
        } else {
            animText->set_text("ERROR! NO ANIMATIONS FOUND");
        }
        characterAnimSpeed();
    }
    line().set("portrait", hx::Dynamic(characterInputText->get_text()));
    reloadText(false);
    // The new portrait may stand on another side, which decides the bubble's form and flip.
    updateTextBox();
}

void DialogueEditorState::update(double elapsed) {
    // Once the editor is being left, shortcuts and previews stop and just the base state keeps
    // running.
    if (transitioning) {
        backend::MusicBeatState::update(elapsed);
        return;
    }
    character->keepTalking(daText->finishedText);

    // A focused text field takes the keyboard: volume keys are off and updateKeys is skipped, so
    // typing an "o" does not delete a line.
    if (flixel::FlxUIInputText* field = typingIn(blockPressWhileTypingOn)) {
        backend::ClientPrefs::toggleVolumeKeys(false);
        if (justPressed(FlxKey::ENTER)) {
            if (field == lineInputText.get()) {
                // Adds a backslash and the letter n, two characters rather than a real line break,
                // at the end of the text. The caret therefore moves by 2: "hi" with the caret at 2
                // becomes four characters with the caret at 4.
                lineInputText->set_text(lineInputText->get_text() + "\\n");
                lineInputText->set_caretIndex(lineInputText->get_caretIndex() + 2);
                // The line holds what the field shows, so a save writes the new row too.
                line().set("text", hx::Dynamic(lineInputText->get_text()));
                reloadText(true);
            } else {
                // In the other fields Enter drops the focus, which gives the shortcuts back from
                // the next frame.
                flixel::UIInput::get().focus(nullptr);
            }
        }
    } else {
        backend::ClientPrefs::toggleVolumeKeys(true);
        updateKeys();
    }
    backend::MusicBeatState::update(elapsed);
}

void DialogueEditorState::updateKeys() {
    if (justPressed(FlxKey::SPACE)) reloadText(false);
    if (justPressed(FlxKey::ESCAPE)) {
        leaveToEditorsMenu();
        transitioning = true;
    }
    // The three arrays are read by the same index: W and D go with 1, S and A with -1.
    const int steps[] = {1, -1};
    const int expressionKeys[] = {FlxKey::W, FlxKey::S};
    const int lineKeys[] = {FlxKey::D, FlxKey::A};
    for (int i = 0; i < 2; ++i) {
        if (justPressed(expressionKeys[i])) stepExpression(steps[i]);
        if (justPressed(lineKeys[i])) changeText(steps[i]);
    }
    if (justPressed(FlxKey::O)) {
        // The list must never stay empty, because line() needs an element to return. Deleting the
        // sole line puts a default one in its place. Deleting the last of three leaves curSelected
        // at 2 with a count of 2, which changeText wraps to 0.
        lines()->splice(curSelected, 1);
        if (lines()->get_length() == 0) lines()->push(copyDefaultLine());
        changeText();
    } else if (justPressed(FlxKey::P)) {
        lines()->insert(curSelected + 1, copyDefaultLine());
        changeText(1);
    }
}

void DialogueEditorState::stepExpression(int step) {
    const hx::Array* anims = portraitAnimations();
    const int n = anims ? anims->get_length() : 0;
    if (n < 1) return;
    // The step is subtracted, so W moves towards the start of the list. With three expressions, W
    // at index 0 gives -1 and wraps to 2, and S at index 2 gives 3 and wraps to 0.
    curAnim -= step;
    if (curAnim < 0) curAnim = n - 1;
    else if (curAnim >= n) curAnim = 0;
    const hx::String name = character->expressionName(curAnim);
    // An expression is played and stored in the line if the portrait really has it; the label
    // below moves on either way.
    if (!name.isNull() && character->dialogueAnimations->exists(name.str())) {
        character->playAnim(name, daText->finishedText);
        characterAnimSpeed();
        line().set("expression", hx::Dynamic(name));
    }
    showAnimLine(name.isNull() ? hx::String("") : name, n);
}

// ---- files

void DialogueEditorState::loadDialogue() {
    dialog.browse([this] { onLoadComplete(); }, [this] { onLoadCancel(); }, [this] { onLoadError(); });
}

void DialogueEditorState::onLoadComplete(const hx::Dynamic&) {
    // The checks come before dialogueFile is replaced, so a rejected file leaves the current
    // dialogue as it was. The title can still be read here because loaded() forgets the file after
    // this callback.
    dialog.loaded([this](const hx::Ref<hx::Anon>& record) {
        // Only a list of line objects, at least one, is a dialogue.
        const auto* list = record->get("dialogue").as<hx::Array>();
        if (!list || list->get_length() == 0) return;
        for (const hx::Dynamic& entry : list->items)
            if (!entry.as<hx::Anon>()) return;
        hx::Sys::println(hx::String("Successfully loaded file: ") + dialog.chosenTitle());
        // The parsed object itself becomes the document, so other keys beside "dialogue" are kept
        // for the next save. curSelected carries over: index 5 stays in a file of ten lines and
        // wraps to 0 in a file of three.
        dialogueFile = record;
        changeText();
    });
}

void DialogueEditorState::onLoadCancel(const hx::Dynamic&) {
    dialog.loadEnded("Cancelled file loading.");
}

void DialogueEditorState::onLoadError(const hx::Dynamic&) {
    dialog.loadEnded("Problem loading file");
}

void DialogueEditorState::saveDialogue() {
    // Leaves before the whole dialogue is turned into text when a dialog is already open.
    if (dialog.file) return;
    dialog.save(hx::Json::editorText(hx::Dynamic(dialogueFile)), "dialogue.json", [this] { onSaveComplete(); },
                [this] { onSaveCancel(); }, [this] { onSaveError(); });
}

void DialogueEditorState::onSaveComplete(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Yes);
}

void DialogueEditorState::onSaveCancel(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Cancelled);
}

void DialogueEditorState::onSaveError(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Failed);
}

} // namespace states::editors
