/*
 * Builds the dialogue editor's screen and keeps its panel, portrait, bubble and typed text in step
 * with one selected line. The lines live as records inside dialogueFile, and curSelected picks the
 * one that line() returns for reading and writing. changeText is the hub: it wraps the selection,
 * fills the widgets from the record, then reloads portrait, text and bubble from those widgets.
 * The smaller reload methods read the widgets rather than the record, so the widgets must be
 * filled first. The list has to hold at least one line whenever changeText runs.
 */
#include "states/editors/DialogueEditorState.hpp"

#include "states/editors/EditorWidgets.hpp"

#include "backend/DiscordClient.hpp"
#include "backend/Paths.hpp"
#include "cutscenes/DialogueBoxKavro.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/frames/FlxAtlasFrames.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Bind.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"

namespace states::editors {

using backend::Paths;
using cutscenes::DialogueBoxKavro;
using cutscenes::DialogueCharacter;
using cutscenes::recordText;
using flixel::FlxG;

// Registered with the script binding below and read when create runs, so a value changed before
// then shapes the first line and the template for new ones.
hx::String DialogueEditorState::DEFAULT_TEXT = "coolswag";
double DialogueEditorState::DEFAULT_SPEED = 0.05;
hx::String DialogueEditorState::DEFAULT_BUBBLETYPE = "normal";

namespace {

// Makes an outlined label with a 10 pixel margin on both sides, hence the width less 20. The zero
// scroll factor pins it to the screen.
hx::Ref<flixel::FlxText> screenText(double y, int size) {
    auto text = hx::make<flixel::FlxText>(10, y, FlxG::width - 20, "", size);
    text->setFormat(Paths::font("vcr.ttf"), size, flixel::FlxColor::WHITE, "left", flixel::FlxTextBorderStyle::OUTLINE,
                    flixel::FlxColor::BLACK);
    text->scrollFactor->set(0, 0);
    return text;
}

} // namespace

DialogueEditorState::DialogueEditorState(hx::Dynamic transIn, hx::Dynamic transOut)
    : backend::MusicBeatState(std::move(transIn), std::move(transOut)) {}

// Relies on "dialogue" being an array, which create sets up and onLoadComplete checks before it
// swaps the document.
hx::Array* DialogueEditorState::lines() const {
    return dialogueFile->get("dialogue").as<hx::Array>();
}

// Needs curSelected inside the list. Code that shortens or replaces the list calls changeText
// before it uses this again.
hx::Anon& DialogueEditorState::line() const {
    // A load takes only lists of line objects, so every element is one.
    return *lines()->get(curSelected).as<hx::Anon>();
}

// Reads the JSON loaded at the moment, so callers ask again after a portrait reload instead of
// keeping an earlier pointer.
hx::Array* DialogueEditorState::portraitAnimations() const {
    return character->jsonFile->get("animations").as<hx::Array>();
}

// The index is shown counting from one: curAnim 0 of 4 reads "1 / 4".
void DialogueEditorState::showAnimLine(const hx::String& name, int count) {
    animText->set_text("Animation: " + name + " (" + hx::Std::string(curAnim + 1) + " / " + hx::Std::string(count) +
                       ") - Press W or S to scroll");
}

// The order matters: the template exists before the first line is copied from it, and portrait,
// bubble, panel, labels and typed text all exist before changeText touches them. Portrait, bubble
// and panel are also added in drawing order, back to front.
void DialogueEditorState::create() {
    persistentUpdate = true;
    persistentDraw = true;
    FlxG::camera->set_bgColor(0xFF808080);

    defaultLine = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"portrait", DialogueCharacter::DEFAULT_CHARACTER},
        {"expression", hx::String("talk")},
        {"text", DEFAULT_TEXT},
        {"boxState", DEFAULT_BUBBLETYPE},
        {"speed", DEFAULT_SPEED},
        {"sound", hx::String("")},
    });
    // A new dialogue starts with one default line, so there is something to select from the start.
    auto list = hx::make<hx::Array>();
    list->push(copyDefaultLine());
    dialogueFile = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"dialogue", list}});

    character = hx::make<DialogueCharacter>();
    character->scrollFactor->set(0, 0);
    add(character);

    // The left names are the forms updateTextBox plays, so a form renamed here must be renamed
    // there as well.
    box = DialogueBoxKavro::makeBubble({
        {"normal", "speech bubble normal"},
        {"angry", "AHH speech bubble"},
        {"center", "speech bubble middle"},
        {"center-angry", "AHH Speech Bubble middle"},
    });
    add(box);

    addEditorBox();
    FlxG::mouse->set_visible(true);

    auto help = screenText(10, 16);
    help->set_text("Press O to remove the current dialogue line, Press P to add another line after the current one.");
    add(help);
    selectedText = screenText(32, 24);
    add(selectedText);
    animText = screenText(62, 24);
    add(animText);

    daText = hx::make<objects::TypedAlphabet>(DialogueBoxKavro::DEFAULT_TEXT_X, DialogueBoxKavro::DEFAULT_TEXT_Y,
                                              DEFAULT_TEXT);
    daText->setScale(0.7);
    add(daText);

    // Fills the widgets and the preview from the first line; until now they hold just their
    // constructor values.
    changeText();
    backend::MusicBeatState::create();
}

void DialogueEditorState::addEditorBox() {
    UI_box = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, widgets::tabList({"Dialogue Line"}), nullptr, true);
    UI_box->resize(250, 210);
    // The size is set before this because the width is read back. On a screen 1280 wide a 250 wide
    // panel lands at 1280 - 250 - 10 = 1020.
    UI_box->set_x(FlxG::width - UI_box->get_width() - 10);
    UI_box->set_y(10);
    UI_box->scrollFactor->set(0, 0);
    UI_box->set_alpha(0.8);
    addDialogueLineUI();
    add(UI_box);
}

// Lays the widgets out in a chain, where each row takes its y from the one above: 20 for the
// character, 60 for speed and checkbox, 100 for the sound, 135 for the text and 160 for the
// buttons. Moving one row moves those below it.
void DialogueEditorState::addDialogueLineUI() {
    auto page = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(static_cast<hx::Object*>(UI_box.get())));
    // The tab menu matches a page to its tab by name, so this must equal the name passed to
    // tabList.
    page->name = "Dialogue Line";

    characterInputText = hx::make<flixel::FlxUIInputText>(10, 20, 80, DialogueCharacter::DEFAULT_CHARACTER, 8);
    // Fields in this list block the shortcuts while they are being typed in. A text field added to
    // the panel needs the same entry, or its letters would also act as editor keys.
    blockPressWhileTypingOn.push_back(characterInputText);
    // Steps by 0.005 from 0.05 within 0 to 0.5; three decimals are needed to show such a step.
    speedStepper = hx::make<flixel::FlxUINumericStepper>(10, characterInputText->y + 40, 0.005, 0.05, 0, 0.5, 3);
    angryCheckbox = hx::make<flixel::FlxUICheckBox>(speedStepper->x + 120, speedStepper->y, nullptr, nullptr,
                                                    "Angry Textbox", 200);
    // The box is redrawn from the checkbox and the mood is written to the selected line. line() is
    // looked up when the click comes, so the callback follows the selection.
    angryCheckbox->callback = [this] {
        updateTextBox();
        line().set("boxState", hx::Dynamic(hx::String(angryCheckbox->get_checked() ? "angry" : "normal")));
    };
    soundInputText = hx::make<flixel::FlxUIInputText>(10, speedStepper->y + 40, 150, "", 8);
    blockPressWhileTypingOn.push_back(soundInputText);
    lineInputText = hx::make<flixel::FlxUIInputText>(10, soundInputText->y + 35, 200, DEFAULT_TEXT, 8);
    blockPressWhileTypingOn.push_back(lineInputText);
    auto loadButton =
        hx::make<flixel::FlxButton>(20, lineInputText->y + 25, "Load Dialogue", [this] { loadDialogue(); });
    auto saveButton =
        hx::make<flixel::FlxButton>(loadButton->x + 120, loadButton->y, "Save Dialogue", [this] { saveDialogue(); });

    // Puts a caption 18 pixels above its widget, so the speed row at 60 gets its caption at 42.
    auto label = [](const flixel::FlxObject& widget, const char* text) {
        return hx::make<flixel::FlxText>(widget.x, widget.y - 18, 0, text);
    };
    page->add(label(*speedStepper, "Interval/Speed (ms):"));
    page->add(label(*characterInputText, "Character:"));
    page->add(label(*soundInputText, "Sound file name:"));
    page->add(label(*lineInputText, "Text:"));
    page->add(characterInputText);
    page->add(angryCheckbox);
    page->add(speedStepper);
    page->add(soundInputText);
    page->add(lineInputText);
    page->add(loadButton);
    page->add(saveButton);
    UI_box->addGroup(page);
}

// Gives each new line a record of its own; sharing defaultLine would make an edit to one line show
// up in the others. The sound starts empty whatever the template holds.
hx::Ref<hx::Anon> DialogueEditorState::copyDefaultLine() const {
    auto copy = hx::make<hx::Anon>();
    for (const char* key : {"portrait", "expression", "text", "boxState", "speed"})
        copy->set(key, defaultLine->get(key));
    copy->set("sound", hx::Dynamic(hx::String("")));
    return copy;
}

// Moves the selection by delta and shows the line there; 0 just refreshes, as after a load or a
// removal. Stepping past an end goes to the other end: with three lines, 2 + 1 gives 0 and 0 - 1
// gives 2. A larger overshoot also lands on that end, with no remainder carried over.
void DialogueEditorState::changeText(int delta) {
    const int count = lines()->get_length();
    curSelected += delta;
    if (curSelected < 0) curSelected = count - 1;
    else if (curSelected >= count) curSelected = 0;

    hx::Anon& shown = line();
    characterInputText->set_text(recordText(shown.get("portrait")));
    lineInputText->set_text(recordText(shown.get("text")));
    // Any stored state other than "angry" shows as unchecked.
    angryCheckbox->set_checked(recordText(shown.get("boxState")) == "angry");
    const hx::Dynamic speed = shown.get("speed");
    // A speed that is missing or not a number is shown as 0.
    speedStepper->set_value(speed.isNumber() ? speed.asFloat() : 0);
    // Writes the missing key into the record itself, so a later save includes it.
    if (!shown.has("sound")) shown.set("sound", hx::Dynamic(hx::String("")));
    soundInputText->set_text(recordText(shown.get("sound")));

    // Read back from the stepper rather than the record, so the preview runs at the speed the
    // panel shows.
    daText->delay = speedStepper->get_value();
    const hx::String sound = soundInputText->get_text();
    // A blank name previews with the "dialogue" sound, while the record keeps its blank.
    daText->sound = hx::StringTools::trim(sound).empty() ? hx::String("dialogue") : sound;

    // Reset before the reload, since reloadCharacter and reloadText both use curAnim and the old
    // index belongs to another line's portrait.
    curAnim = 0;
    character->reloadCharacterJson(characterInputText->get_text());
    reloadCharacter();
    reloadText(false);
    updateTextBox();

    const hx::Array* anims = portraitAnimations();
    const int n = anims ? anims->get_length() : 0;
    if (n >= 1) {
        const hx::String expression = recordText(shown.get("expression"));
        // Finds the stored expression by name; the first match wins. If none matches, curAnim
        // stays 0 and the first expression is shown, but the record keeps its own name. A match at
        // index 2 of 4 is labelled "3 / 4".
        for (int i = 0; i < n; ++i)
            if (const auto* entry = anims->get(i).as<hx::Anon>();
                entry && recordText(entry->get("anim")) == expression) {
                curAnim = i;
                break;
            }
        const hx::String name = character->expressionName(curAnim);
        character->playAnim(name, daText->finishedText);
        showAnimLine(name, n);
    } else {
        animText->set_text("ERROR! NO ANIMATIONS FOUND");
    }
    // The rate belongs to the animation now playing, so it is set again after playAnim may have
    // switched to another.
    characterAnimSpeed();
    selectedText->set_text("Line: (" + hx::Std::string(curSelected + 1) + " / " + hx::Std::string(count) +
                           ") - Press A or D to scroll");
}

// Sets the talking rate from the stepper on the current animation alone, and does nothing when
// none is playing. Callers repeat it after starting an animation.
void DialogueEditorState::characterAnimSpeed() {
    if (const hx::Ref<flixel::FlxAnimation>& current = character->animation->get_curAnim())
        current->set_frameRate(DialogueBoxKavro::talkingRate(speedStepper->get_value()));
}

// Rebuilds the portrait from jsonFile, which must already be the wanted one. Frames come before
// the animations that use them, and scaling comes before placing, because placeX works from the
// final width.
void DialogueEditorState::reloadCharacter() {
    character->set_frames(Paths::getSparrowAtlas("dialogue/" + recordText(character->jsonFile->get("image"))));
    // A portrait whose files could not be read shows nothing.
    character->set_visible(character->frames != nullptr);
    character->reloadAnimations();
    character->fitToScale();
    character->set_x(DialogueBoxKavro::placeX(character->side(), character->get_width()) + character->positionAt(0));
    character->set_y(DialogueBoxKavro::DEFAULT_CHAR_Y + character->positionAt(1));
    character->playAnim();
    characterAnimSpeed();

    const hx::Array* anims = portraitAnimations();
    if (character->animation->get_curAnim() && anims) {
        // When a new name is typed, curAnim still belongs to the former portrait and may be too
        // large for this list. The label is then left for the caller, which resets the index.
        if (curAnim < anims->get_length()) showAnimLine(character->expressionName(curAnim), anims->get_length());
    } else {
        animText->set_text("ERROR! NO ANIMATIONS FOUND");
    }
}

// Restarts the preview from the text field. With finishNow the whole text appears at once, as
// while typing in the field; otherwise it is typed out, with the portrait talking if the delay is
// above zero.
void DialogueEditorState::reloadText(bool finishNow) {
    const hx::String typed = lineInputText->get_text();
    // An empty field previews as a single space, so the text object is not given an empty string.
    daText->set_text(typed.empty() ? hx::String(" ") : typed);
    if (finishNow) {
        daText->finishText();
    } else if (daText->delay > 0) {
        if (const hx::String name = character->expressionName(curAnim); !name.isNull()) character->playAnim(name);
        characterAnimSpeed();
    }
    // Starts from the default height each time, so the lift for three or more rows does not add up
    // over repeated reloads.
    daText->set_y(DialogueBoxKavro::DEFAULT_TEXT_Y);
    if (daText->rows > 2) daText->set_y(daText->y - DialogueBoxKavro::LONG_TEXT_ADD);

    hx::String state = typed.empty() ? hx::String("(Empty)") : typed;
    // Pads very short text for the presence display: "a" becomes four characters, and nothing
    // shorter than three is sent.
    if (state.length() < 3) state = state + "   ";
    backend::DiscordClient::changePresence("Dialogue Editor", state);
}

// Picks the bubble from the portrait's side and the checkbox. Left uses the normal or angry form
// mirrored, center has two forms of its own, and any other side uses the plain forms unmirrored.
void DialogueEditorState::updateTextBox() {
    // Cleared first, or the mirroring would remain after a change from a left portrait to another
    // side.
    box->set_flipX(false);
    const bool angry = angryCheckbox->get_checked();
    const hx::String side = character->side();
    hx::String form = angry ? "angry" : "normal";
    if (side == "left") box->set_flipX(true);
    else if (side == "center") form = angry ? "center-angry" : "center";
    box->animation->play(form, true);
    // Comes after play because it is handed just the sprite and has to find the chosen form there.
    DialogueBoxKavro::updateBoxOffsets(*box);
}

// The dialog's handlers capture this editor, so they are removed before it goes away; an outcome
// arriving later must not call into it.
void DialogueEditorState::destroy() {
    dialog.detach();
    dialog.forget();
    backend::MusicBeatState::destroy();
}

// The quoted names are what scripts use, and some differ from the C++ ones, such as "add" for
// delta and "skipDialogue" for finishNow. Default arguments are repeated here because a member
// pointer does not carry them.
HX_REGISTER {
    using S = DialogueEditorState;
    hx::bind<S>("states.editors.DialogueEditorState")
        .extends<backend::MusicBeatState>()
        .staticVar("DEFAULT_TEXT", &S::DEFAULT_TEXT)
        .staticVar("DEFAULT_SPEED", &S::DEFAULT_SPEED)
        .staticVar("DEFAULT_BUBBLETYPE", &S::DEFAULT_BUBBLETYPE)
        .var("character", &S::character)
        .var("box", &S::box)
        .var("daText", &S::daText)
        .var("selectedText", &S::selectedText)
        .var("animText", &S::animText)
        .var("defaultLine", &S::defaultLine)
        .var("dialogueFile", &S::dialogueFile)
        .var("UI_box", &S::UI_box)
        .var("characterInputText", &S::characterInputText)
        .var("lineInputText", &S::lineInputText)
        .var("angryCheckbox", &S::angryCheckbox)
        .var("speedStepper", &S::speedStepper)
        .var("soundInputText", &S::soundInputText)
        .var("curSelected", &S::curSelected)
        .var("curAnim", &S::curAnim)
        .var("blockPressWhileTypingOn", &S::blockPressWhileTypingOn)
        .var("transitioning", &S::transitioning)
        .prop("_file", [](S& s) { return s.dialog.file; })
        .method("addEditorBox", &S::addEditorBox)
        .method("addDialogueLineUI", &S::addDialogueLineUI)
        .method("copyDefaultLine", &S::copyDefaultLine)
        .method("changeText", &S::changeText, hx::arg("add") = 0)
        .method("characterAnimSpeed", &S::characterAnimSpeed)
        .method("reloadCharacter", &S::reloadCharacter)
        .method("reloadText", &S::reloadText, hx::arg("skipDialogue"))
        .method("updateTextBox", &S::updateTextBox)
        .method("loadDialogue", &S::loadDialogue)
        .method("onLoadComplete", &S::onLoadComplete, hx::arg("_") = nullptr)
        .method("onLoadCancel", &S::onLoadCancel, hx::arg("_") = nullptr)
        .method("onLoadError", &S::onLoadError, hx::arg("_") = nullptr)
        .method("saveDialogue", &S::saveDialogue)
        .method("onSaveComplete", &S::onSaveComplete, hx::arg("_") = nullptr)
        .method("onSaveCancel", &S::onSaveCancel, hx::arg("_") = nullptr)
        .method("onSaveError", &S::onSaveError, hx::arg("_") = nullptr)
        .constructor<hx::Dynamic, hx::Dynamic>(hx::arg("TransIn") = nullptr, hx::arg("TransOut") = nullptr);
}

} // namespace states::editors
