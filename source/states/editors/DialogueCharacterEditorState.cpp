// The portrait editor's two tab boxes, what each widget does, and its two file dialogs.
#include "states/editors/DialogueCharacterEditorState.hpp"

#include "states/editors/EditorWidgets.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Bind.hpp"
#include "hx/Json.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "lime/system/Clipboard.hpp"

namespace states::editors {

using cutscenes::DialogueCharacter;
using cutscenes::recordNumber;
using cutscenes::recordText;
using flixel::FlxG;

namespace {

// The middle line of this break holds only a tab, so two joined tips stand one blank-looking line
// apart.
const char* const LINE_BREAK = "\n\t\n";

// The label's top goes 18 pixels above the widget's, so a field at y 85 gets its label at 67. The
// position is read once, here, so the widget must already be in place. The width of 0 lets FlxText
// size itself to the text.
hx::Ref<flixel::FlxText> labelOver(double x, const flixel::FlxObject& widget, const char* text) {
    return hx::make<flixel::FlxText>(x, widget.y - 18, 0, text);
}

} // namespace

// The first piece is wrapped in hx::String because C++ cannot add two plain char pointers; from
// there on each + joins onto a string object. LINE_BREAK is a constant pointer set before dynamic
// initialisation, so it is ready when these statics are built.
hx::String DialogueCharacterEditorState::TIP_TEXT_MAIN =
    hx::String("JKLI - Move camera (Hold Shift to move 4x faster)") + LINE_BREAK + "Q/E - Zoom out/in" + LINE_BREAK +
    "R - Reset Camera" + LINE_BREAK + "H - Toggle Speech Bubble" + LINE_BREAK + "Space - Reset text";
hx::String DialogueCharacterEditorState::TIP_TEXT_OFFSET =
    hx::String("JKLI - Move camera (Hold Shift to move 4x faster)") + LINE_BREAK + "Q/E - Zoom out/in" + LINE_BREAK +
    "R - Reset Camera" + LINE_BREAK + "H - Toggle Ghosts" + LINE_BREAK + "WASD - Move Looping animation offset (Red)" +
    LINE_BREAK + "Arrow Keys - Move Idle/Finished animation offset (Blue)" + LINE_BREAK +
    "Hold Shift to move offsets 10x faster";
hx::String DialogueCharacterEditorState::DEFAULT_TEXT = "Lorem ipsum dolor sit amet";

DialogueCharacterEditorState::DialogueCharacterEditorState(hx::Dynamic transIn, hx::Dynamic transOut)
    : backend::MusicBeatState(std::move(transIn), std::move(transOut)) {}

// Looks the record up again on each call, because a load replaces jsonFile with another object.
// Don't keep the reference across a load. The character and its jsonFile must both be set before
// this is called.
hx::Anon& DialogueCharacterEditorState::record() const {
    return *character->jsonFile;
}

// The result points into the record and is not owned by the caller. Without `create` it is null
// when the list is missing or is not an array. With `create`, either case puts an empty array into
// the record, so the result can be pushed to at once.
hx::Array* DialogueCharacterEditorState::animations(bool create) const {
    hx::Array* list = record().get("animations").as<hx::Array>();
    if (!list && create) {
        record().set("animations", hx::Dynamic(hx::make<hx::Array>()));
        // Read back from the record, so that the pointer is to the array the record holds.
        list = record().get("animations").as<hx::Array>();
    }
    return list;
}

// Needs camHUD and the character's record to exist, since the pages are filled from the record.
// The type box comes first because the main box takes its x from that box's right edge: 900 plus a
// width of 120 gives 1020.
void DialogueCharacterEditorState::addEditorBox() {
    UI_typebox = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, widgets::tabList({"Character Type"}), nullptr, true);
    UI_typebox->resize(120, 180);
    UI_typebox->set_x(900);
    // Placed after the resize, because the height is part of the sum. With a screen height of 720
    // and a box height of 180 the top lands at 490, which leaves 50 pixels below the box.
    UI_typebox->set_y(FlxG::height - UI_typebox->get_height() - 50);
    // A scroll factor of 0 keeps the box still on the screen while its camera scrolls.
    UI_typebox->scrollFactor->set(0, 0);
    UI_typebox->set_camera(camHUD);
    addTypeUI();
    add(UI_typebox);

    UI_mainbox = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, widgets::tabList({"Animations", "Character"}), nullptr, true);
    UI_mainbox->resize(200, 250);
    UI_mainbox->set_x(UI_typebox->x + UI_typebox->get_width());
    UI_mainbox->set_y(FlxG::height - UI_mainbox->get_height() - 50);
    UI_mainbox->scrollFactor->set(0, 0);
    UI_mainbox->set_camera(camHUD);
    addAnimationsUI();
    addCharacterUI();
    add(UI_mainbox);
    UI_mainbox->set_selected_tab_id("Character");
    // Read back from the box after the selection, so lastTab starts out equal to the tab that is
    // open.
    lastTab = UI_mainbox->get_selected_tab_id();
}

// Shared by the three side checkboxes. The side goes into the record before the checkboxes are
// refreshed, so the refresh runs with the new value in place.
void DialogueCharacterEditorState::setSide(const char* side) {
    record().set("dialogue_pos", hx::Dynamic(hx::String(side)));
    updateCharTypeBox();
}

void DialogueCharacterEditorState::addTypeUI() {
    auto page = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(static_cast<hx::Object*>(UI_typebox.get())));
    // FlxUITabMenu matches a group to its tab by this name, so it must stay the same text as the
    // one given to tabList in addEditorBox.
    page->name = "Character Type";
    leftCheckbox = hx::make<flixel::FlxUICheckBox>(10, 20, nullptr, nullptr, "Left", 100);
    // The callback holds a plain `this`, as do the others in these pages, so it may only run while
    // the state is alive.
    leftCheckbox->callback = [this] { setSide("left"); };
    centerCheckbox = hx::make<flixel::FlxUICheckBox>(leftCheckbox->x, leftCheckbox->y + 40, nullptr, nullptr, "Center", 100);
    centerCheckbox->callback = [this] { setSide("center"); };
    rightCheckbox =
        hx::make<flixel::FlxUICheckBox>(centerCheckbox->x, centerCheckbox->y + 40, nullptr, nullptr, "Right", 100);
    rightCheckbox->callback = [this] { setSide("right"); };
    page->add(leftCheckbox);
    page->add(centerCheckbox);
    page->add(rightCheckbox);
    UI_typebox->addGroup(page);
}

// Each field takes its y from the one above: 85, then 120, then 160, with the buttons at 190.
// Moving one field therefore moves all that follow it. Typing in these three fields changes
// nothing in the record until Add/Update is pressed.
void DialogueCharacterEditorState::addAnimationsUI() {
    auto page = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(static_cast<hx::Object*>(UI_mainbox.get())));
    page->name = "Animations";
    // Starts with a single empty label, and the call at the end of this method fills in the real
    // ones. The `true` asks for indexes as ids, so choosing the second label hands "1" to
    // onAnimationChosen.
    animationDropDown = hx::make<flixel::FlxUIDropDownMenu>(
        10, 30, flixel::FlxUIDropDownMenu::makeStrIdLabelArray(hx::Array::of(std::vector<hx::String>{""}), true),
        [this](hx::String id) { onAnimationChosen(id); });
    animationInputText = hx::make<flixel::FlxUIInputText>(15, 85, 80, "", 8);
    blockPressWhileTypingOn.push_back(animationInputText);
    loopInputText = hx::make<flixel::FlxUIInputText>(animationInputText->x, animationInputText->y + 35, 150, "", 8);
    blockPressWhileTypingOn.push_back(loopInputText);
    idleInputText = hx::make<flixel::FlxUIInputText>(loopInputText->x, loopInputText->y + 40, 150, "", 8);
    blockPressWhileTypingOn.push_back(idleInputText);
    auto addUpdate =
        hx::make<flixel::FlxButton>(10, idleInputText->y + 30, "Add/Update", [this] { addOrUpdateAnimation(); });
    auto remove = hx::make<flixel::FlxButton>(100, addUpdate->y, "Remove", [this] { removeAnimation(); });

    page->add(labelOver(animationDropDown->x, *animationDropDown, "Animations:"));
    page->add(labelOver(animationInputText->x, *animationInputText, "Animation name:"));
    page->add(labelOver(loopInputText->x, *loopInputText, "Loop name on .XML file:"));
    page->add(labelOver(idleInputText->x, *idleInputText, "Idle/Finished name on .XML file:"));
    page->add(animationInputText);
    page->add(loopInputText);
    page->add(idleInputText);
    page->add(addUpdate);
    page->add(remove);
    // Last, so its open list lies over the other widgets.
    page->add(animationDropDown);
    UI_mainbox->addGroup(page);
    reloadAnimationsDropDown();
}

// The widgets take their first values from the record here. Later changes to the image field and
// the steppers come back through getEvent, while the checkbox and the buttons have callbacks of
// their own.
void DialogueCharacterEditorState::addCharacterUI() {
    auto page = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(static_cast<hx::Object*>(UI_mainbox.get())));
    page->name = "Character";
    const hx::Dynamic position = record().get("position");
    const hx::Dynamic scale = record().get("scale");
    imageInputText = hx::make<flixel::FlxUIInputText>(10, 30, 80, recordText(record().get("image")), 8);
    blockPressWhileTypingOn.push_back(imageInputText);
    xStepper = hx::make<flixel::FlxUINumericStepper>(imageInputText->x, imageInputText->y + 50, 10,
                                                     recordNumber(position, 0), -2000, 2000, 0);
    yStepper = hx::make<flixel::FlxUINumericStepper>(imageInputText->x + 80, xStepper->y, 10, recordNumber(position, 1),
                                                     -2000, 2000, 0);
    // A record without a numeric scale passes 0, which is under the stepper's minimum of 0.1. The
    // record itself is not changed by this.
    scaleStepper = hx::make<flixel::FlxUINumericStepper>(imageInputText->x, xStepper->y + 50, 0.05,
                                                         scale.isNumber() ? scale.asFloat() : 0, 0.1, 10, 2);
    auto noAntialiasing = hx::make<flixel::FlxUICheckBox>(scaleStepper->x + 80, scaleStepper->y, nullptr, nullptr,
                                                          "No Antialiasing", 100);
    noAntialiasing->set_checked(record().get("no_antialiasing") == hx::Dynamic(true));
    // The callback is stored in the checkbox it reads, so a plain pointer is enough, and a Ref
    // here would make the box hold itself. The flag is the reverse of the sprite's setting: ticked
    // means antialiasing off.
    noAntialiasing->callback = [this, box = noAntialiasing.get()] {
        record().set("no_antialiasing", hx::Dynamic(box->get_checked()));
        character->set_antialiasing(!box->get_checked());
    };
    // Typing an image name only changes the record; this button makes the portrait take it up.
    auto reloadImage = hx::make<flixel::FlxButton>(10, scaleStepper->y + 60, "Reload Image", [this] { reloadCharacter(); });
    auto loadButton =
        hx::make<flixel::FlxButton>(reloadImage->x + 100, reloadImage->y, "Load Character", [this] { loadCharacter(); });
    auto saveButton = hx::make<flixel::FlxButton>(loadButton->x, reloadImage->y - 25, "Save Character",
                                                  [this] { saveCharacter(); });

    page->add(labelOver(10, *imageInputText, "Image file name:"));
    page->add(labelOver(10, *xStepper, "Position Offset:"));
    page->add(labelOver(10, *scaleStepper, "Scale:"));
    page->add(imageInputText);
    page->add(xStepper);
    page->add(yStepper);
    page->add(scaleStepper);
    page->add(noAntialiasing);
    page->add(reloadImage);
    page->add(loadButton);
    page->add(saveButton);
    UI_mainbox->addGroup(page);
}

// Writes each offset list in brackets, so offsets of 10 and -5 show as "Loop: [10,-5]". A value
// that is missing or is not an array shows as "[]".
void DialogueCharacterEditorState::showOffsets(const hx::Anon& entry) {
    auto list = [](const hx::Dynamic& value) {
        const auto* items = value.as<hx::Array>();
        std::string text = "[";
        for (int i = 0; items && i < items->get_length(); ++i)
            text += (i ? "," : "") + hx::Std::string(items->get(i)).str();
        return text + "]";
    };
    offsetLoopText->set_text(hx::String("Loop: " + list(entry.get("loop_offsets"))));
    offsetIdleText->set_text(hx::String("Idle: " + list(entry.get("idle_offsets"))));
}

// The id is a position in animationArray written as text, such as "0" for the first name. An id
// that is no number, or is out of range, leaves the ghosts, the labels and the fields as they
// were.
void DialogueCharacterEditorState::onAnimationChosen(const hx::String& id) {
    const hx::Dynamic index = hx::Std::parseInt(id);
    if (index.isNull() || index.asInt() < 0 || index.asInt() >= static_cast<int>(animationArray.size())) return;
    const hx::String name = animationArray[static_cast<size_t>(index.asInt())];
    // The array is only a list of names, so the name must also be known to the portrait before a
    // ghost plays it.
    if (!character->dialogueAnimations->exists(name.str())) return;
    ghostLoop->playAnim(name);
    ghostIdle->playAnim(name, true);
    // addOrUpdateAnimation compares against this name to decide whether the ghosts must be played
    // again.
    curSelectedAnim = name;
    const auto* entry = character->dialogueAnimations->get(curSelectedAnim.str()).as<hx::Anon>();
    if (!entry) return;
    showOffsets(*entry);
    // Filling the fields makes the chosen expression the one that Add/Update and Remove act on,
    // since both go by the typed name.
    animationInputText->set_text(recordText(entry->get("anim")));
    loopInputText->set_text(recordText(entry->get("loop_name")));
    idleInputText->set_text(recordText(entry->get("idle_name")));
}

// The trimmed name decides the case. If the portrait knows it, the entry's two .XML names are
// replaced and its offsets stay; if not, a new entry with zero offsets is appended. In both cases
// all three portraits reload after the record has changed, so they work from the new values.
void DialogueCharacterEditorState::addOrUpdateAnimation() {
    const hx::String name = hx::StringTools::trim(animationInputText->get_text());
    const std::vector<DialogueCharacter*> portraits = {character.get(), ghostLoop.get(), ghostIdle.get()};
    // Asking for creation means the list is not null below, even for a record that had none.
    hx::Array* list = animations(true);
    if (character->dialogueAnimations->exists(name.str())) {
        // Stored names are trimmed too, so an entry saved as "talk " matches "talk". Only the
        // first match is changed.
        for (const hx::Dynamic& item : list->items)
            if (auto* entry = item.as<hx::Anon>();
                entry && hx::StringTools::trim(recordText(entry->get("anim"))) == name) {
                entry->set("loop_name", hx::Dynamic(loopInputText->get_text()));
                entry->set("idle_name", hx::Dynamic(idleInputText->get_text()));
                break;
            }
        for (DialogueCharacter* portrait : portraits)
            portrait->reloadAnimations();
        // Reloading rebuilds the animations, so the ghosts are started again if they show the one
        // that was edited.
        if (curSelectedAnim == name) {
            ghostLoop->playAnim(name);
            ghostIdle->playAnim(name, true);
        }
        // The set of names is the same as before, so the drop-down needs no rebuilding.
        return;
    }
    // Each offset list is an array of its own, so moving one form's offset leaves the other's
    // alone.
    auto entry = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"anim", name},
        {"loop_name", loopInputText->get_text()},
        {"loop_offsets", hx::Array::of(std::vector<int>{0, 0})},
        {"idle_name", idleInputText->get_text()},
        {"idle_offsets", hx::Array::of(std::vector<int>{0, 0})},
    });
    list->push(entry);
    // Read before the drop-down is rebuilt and put back afterwards, so adding an expression does
    // not change the selection.
    const hx::String shown = animationDropDown->get_selectedLabel();
    for (DialogueCharacter* portrait : portraits)
        portrait->reloadAnimations();
    reloadAnimationsDropDown();
    animationDropDown->set_selectedLabel(shown);
}

// Goes by the name typed in the field, not by the drop-down's selection. If the record has no list
// or no entry matches, nothing changes and the fields keep their text.
void DialogueCharacterEditorState::removeAnimation() {
    hx::Array* list = animations();
    if (!list) return;
    const hx::String name = hx::StringTools::trim(animationInputText->get_text());
    // -1 stands for not found and also ends the search at the first match: for the names a, b, b
    // and a typed "b", the loop stops with 1.
    int found = -1;
    for (int i = 0; i < list->get_length() && found < 0; ++i)
        if (const auto* entry = list->get(i).as<hx::Anon>();
            entry && hx::StringTools::trim(recordText(entry->get("anim"))) == name)
            found = i;
    if (found < 0) return;
    const hx::String shown = animationDropDown->get_selectedLabel();
    list->splice(found, 1);
    for (DialogueCharacter* portrait : {character.get(), ghostLoop.get(), ghostIdle.get()})
        portrait->reloadAnimations();
    reloadAnimationsDropDown();
    // When the removed expression was the one selected, the ghosts move to the first one left. The
    // name is asked for after the reload, so it cannot be the removed entry's old place in the
    // list. With an empty list there is nothing to play.
    if (list->get_length() > 0 && shown == name) {
        const hx::String first = character->expressionName(0);
        ghostLoop->playAnim(first);
        ghostIdle->playAnim(first, true);
    }
    animationDropDown->set_selectedLabel(shown);
    for (const auto& field : {animationInputText, loopInputText, idleInputText})
        field->set_text("");
}

// Handles flixel-ui's events from the image field and the three steppers, told apart by comparing
// the sender's address; events from other widgets fall through without effect.
void DialogueCharacterEditorState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic&,
                                            const hx::Dynamic&) {
    if (id == "change_input_text" && sender.as<flixel::FlxUIInputText>() == imageInputText.get()) {
        // No reload follows, so a half-typed name is not looked up at each key press.
        record().set("image", hx::Dynamic(imageInputText->get_text()));
        return;
    }
    const auto* stepper = sender.as<flixel::FlxUINumericStepper>();
    if (id != "change_numeric_stepper" || !stepper) return;
    if (stepper == scaleStepper.get()) {
        record().set("scale", hx::Dynamic(stepper->get_value()));
    } else if (stepper == xStepper.get() || stepper == yStepper.get()) {
        // A file without a position gets one to hold the value.
        hx::Array* position = record().get("position").as<hx::Array>();
        if (!position) {
            record().set("position", hx::Dynamic(hx::Array::of(std::vector<int>{0, 0})));
            position = record().get("position").as<hx::Array>();
        }
        // Slot 0 is x and slot 1 is y, so setting the y stepper to 10 turns [0,0] into [0,10].
        position->set(stepper == xStepper.get() ? 0 : 1, hx::Dynamic(stepper->get_value()));
    } else {
        return;
    }
    // Reached only when the scale or the position has changed, and the portrait is rebuilt from
    // the updated record.
    reloadCharacter();
}

// Joins the clipboard's text to the prefix after dropping one trailing v of either case from the
// prefix and every "\n" from the clipboard. For example, "bfv" with "_happy" on the clipboard
// gives "bf_happy". A null prefix or clipboard counts as empty.
hx::String DialogueCharacterEditorState::ClipboardAdd(hx::String prefix) {
    if (prefix.isNull()) prefix = "";
    if (hx::StringTools::endsWith(prefix.toLowerCase(), "v")) prefix = prefix.substr(0, prefix.length() - 1);
    const hx::String clipboard = lime::Clipboard::get_text();
    return prefix + hx::StringTools::replace(clipboard.isNull() ? hx::String("") : clipboard, "\n", "");
}

// ---- files

void DialogueCharacterEditorState::loadCharacter() {
    // Only starts the browsing; the portrait changes later, in onLoadComplete. The lambdas are
    // needed because the handlers take an event argument that is left at its default here.
    dialog.browse([this] { onLoadComplete(); }, [this] { onLoadCancel(); }, [this] { onLoadError(); });
}

// A file without dialogue_pos is turned away before anything is touched, so the portrait being
// edited stays.
void DialogueCharacterEditorState::onLoadComplete(const hx::Dynamic&) {
    dialog.loaded([this](const hx::Ref<hx::Anon>& loaded) {
        if (loaded->get("dialogue_pos").isNull()) return;
        hx::Sys::println(hx::String("Successfully loaded file: ") + dialog.chosenTitle());
        // From here on record() returns the loaded file, so the refreshing calls must come after
        // this line.
        character->jsonFile = loaded;
        reloadCharacter();
        reloadAnimationsDropDown();
        updateCharTypeBox();
        updateTextBox();
        daText->resetDialogue();
        // Shown without events: the record keeps its own values where a stepper clamps.
        imageInputText->set_text(recordText(loaded->get("image")));
        // A file with a scale of 20 shows the stepper's maximum of 10, yet a save still writes 20
        // unless the stepper is moved.
        scaleStepper->set_value(loaded->get("scale").isNumber() ? loaded->get("scale").asFloat() : 0);
        xStepper->set_value(recordNumber(loaded->get("position"), 0));
        yStepper->set_value(recordNumber(loaded->get("position"), 1));
    });
}

// Neither this nor the error handler touches the record, so editing goes on with the portrait as
// it was.
void DialogueCharacterEditorState::onLoadCancel(const hx::Dynamic&) {
    dialog.loadEnded("Cancelled file loading.");
}

void DialogueCharacterEditorState::onLoadError(const hx::Dynamic&) {
    dialog.loadEnded("Problem loading file");
}

// Takes the field's text up to the first underscore, in lower case and without spaces: "BF_Happy"
// gives "bf.json" and "Old Man" gives "oldman.json". Without an underscore the whole name is used.
hx::String DialogueCharacterEditorState::proposedName() const {
    const hx::String image = hx::StringTools::trim(imageInputText->get_text());
    const int cut = image.indexOf("_");
    const hx::String first = cut >= 0 ? image.substr(0, cut) : image;
    return hx::StringTools::replace(first.toLowerCase(), " ", "") + ".json";
}

void DialogueCharacterEditorState::saveCharacter() {
    // A file still held by the dialog means one is in progress, so a second click is ignored.
    if (dialog.file) return;
    // The text is made from the record at the moment of the click, so names typed on the
    // Animations tab but not yet added are not in it.
    dialog.save(hx::Json::editorText(hx::Dynamic(character->jsonFile)), proposedName(), [this] { onSaveComplete(); },
                [this] { onSaveCancel(); }, [this] { onSaveError(); });
}

// This and the next two handlers differ only in the outcome they pass on, and the dialog does the
// rest.
void DialogueCharacterEditorState::onSaveComplete(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Yes);
}

void DialogueCharacterEditorState::onSaveCancel(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Cancelled);
}

void DialogueCharacterEditorState::onSaveError(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Failed);
}

// Scripts reach the class through these strings, so renaming a C++ member must leave its string as
// it is. Default arguments are written again here because a pointer to a method does not carry
// them. `_file` has a getter only, which reads the dialog's file on each access.
HX_REGISTER {
    using S = DialogueCharacterEditorState;
    hx::bind<S>("states.editors.DialogueCharacterEditorState")
        .extends<backend::MusicBeatState>()
        .staticVar("TIP_TEXT_MAIN", &S::TIP_TEXT_MAIN)
        .staticVar("TIP_TEXT_OFFSET", &S::TIP_TEXT_OFFSET)
        .staticVar("DEFAULT_TEXT", &S::DEFAULT_TEXT)
        .var("box", &S::box)
        .var("daText", &S::daText)
        .var("tipText", &S::tipText)
        .var("offsetLoopText", &S::offsetLoopText)
        .var("offsetIdleText", &S::offsetIdleText)
        .var("animText", &S::animText)
        .var("camGame", &S::camGame)
        .var("camHUD", &S::camHUD)
        .var("mainGroup", &S::mainGroup)
        .var("hudGroup", &S::hudGroup)
        .var("character", &S::character)
        .var("ghostLoop", &S::ghostLoop)
        .var("ghostIdle", &S::ghostIdle)
        .var("curAnim", &S::curAnim)
        .var("UI_typebox", &S::UI_typebox)
        .var("UI_mainbox", &S::UI_mainbox)
        .var("leftCheckbox", &S::leftCheckbox)
        .var("centerCheckbox", &S::centerCheckbox)
        .var("rightCheckbox", &S::rightCheckbox)
        .var("curSelectedAnim", &S::curSelectedAnim)
        .var("animationArray", &S::animationArray)
        .var("animationDropDown", &S::animationDropDown)
        .var("animationInputText", &S::animationInputText)
        .var("loopInputText", &S::loopInputText)
        .var("idleInputText", &S::idleInputText)
        .var("imageInputText", &S::imageInputText)
        .var("scaleStepper", &S::scaleStepper)
        .var("xStepper", &S::xStepper)
        .var("yStepper", &S::yStepper)
        .var("blockPressWhileTypingOn", &S::blockPressWhileTypingOn)
        .var("currentGhosts", &S::currentGhosts)
        .var("lastTab", &S::lastTab)
        .var("transitioning", &S::transitioning)
        .prop("_file", [](S& s) { return s.dialog.file; })
        .method("addEditorBox", &S::addEditorBox)
        .method("addTypeUI", &S::addTypeUI)
        .method("addAnimationsUI", &S::addAnimationsUI)
        .method("addCharacterUI", &S::addCharacterUI)
        .method("ClipboardAdd", &S::ClipboardAdd, hx::arg("prefix") = hx::String(""))
        .method("reloadCharacter", &S::reloadCharacter)
        .method("reloadAnimationsDropDown", &S::reloadAnimationsDropDown)
        .method("updateCharTypeBox", &S::updateCharTypeBox)
        .method("updateTextBox", &S::updateTextBox)
        .method("loadCharacter", &S::loadCharacter)
        .method("onLoadComplete", &S::onLoadComplete, hx::arg("_") = nullptr)
        .method("onLoadCancel", &S::onLoadCancel, hx::arg("_") = nullptr)
        .method("onLoadError", &S::onLoadError, hx::arg("_") = nullptr)
        .method("saveCharacter", &S::saveCharacter)
        .method("onSaveComplete", &S::onSaveComplete, hx::arg("_") = nullptr)
        .method("onSaveCancel", &S::onSaveCancel, hx::arg("_") = nullptr)
        .method("onSaveError", &S::onSaveError, hx::arg("_") = nullptr)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states::editors
