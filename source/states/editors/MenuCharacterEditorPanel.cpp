// The menu-character editor's two tab boxes, their events, and its open and save dialogs.
#include "flixel/FlxG.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Json.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "states/editors/EditorWidgets.hpp"
#include "states/editors/MenuCharacterEditorState.hpp"

namespace states::editors {

using flixel::FlxG;

namespace {

// Resizes before reading the height, which places the box 50 pixels above the bottom of the
// screen. The x position is left to the caller.
hx::Ref<flixel::FlxUITabMenu> box(const char* tab, double width, double height) {
    auto made = hx::make<flixel::FlxUITabMenu>(nullptr, nullptr, widgets::tabList({tab}), nullptr, true);
    made->resize(width, height);
    made->set_y(FlxG::height - made->get_height() - 50);
    made->scrollFactor->set(0, 0);
    return made;
}

// The load has already refused a file without the two animation names; any other of the six
// keys that the file lacks, or holds with the wrong kind, takes its default.
void completeRecord(hx::Anon& loaded) {
    // Changes the loaded record in place. The defaults supply a value only where a key fails its
    // test; a missing key reads as null and fails too.
    const hx::Ref<hx::Anon> defaults = MenuCharacterEditorState::defaultRecord();
    const auto fill = [&](const char* key, bool (*fits)(const hx::Dynamic&)) {
        if (!fits(loaded.get(key))) loaded.set(key, defaults->get(key));
    };
    fill("image", [](const hx::Dynamic& v) { return v.isString(); });
    fill("scale", [](const hx::Dynamic& v) { return v.isNumber(); });
    // Accepts exactly two numbers: [0, 200] is kept, while [0] or [0, "200"] is replaced whole,
    // not patched.
    fill("position", [](const hx::Dynamic& v) {
        const hx::Array* p = v.as<hx::Array>();
        return p && p->items.size() == 2 && p->items[0].isNumber() && p->items[1].isNumber();
    });
    fill("flipX", [](const hx::Dynamic& v) { return v.isBool(); });
}

} // namespace

// Each box must exist before its add...UI() call, because that call ends by adding the finished
// page to it.
void MenuCharacterEditorState::addEditorBox() {
    UI_typebox = box("Character Type", 120, 180);
    UI_typebox->set_x(100);
    addTypeUI();
    add(UI_typebox);

    UI_mainbox = box("Character", 240, 180);
    UI_mainbox->set_x(FlxG::width - UI_mainbox->get_width() - 100);
    addCharacterUI();
    add(UI_mainbox);

    // Shifts of -60 and 60 put the two button centres 120 pixels apart, on either side of the
    // middle.
    add(widgets::centredButton(480, "Load Character", -60, [this] { loadCharacter(); }));
    add(widgets::centredButton(480, "Save Character", 60, [this] { saveCharacter(); }));
}

void MenuCharacterEditorState::addTypeUI() {
    auto tab = widgets::page("Character Type");
    // Each callback keeps its own type number by value and captures `this`. It stores the number
    // first, then calls updateCharTypeBox(), so that call runs with the new selection in place.
    const auto slot = [this](double y, const char* label, int type) {
        auto made = hx::make<flixel::FlxUICheckBox>(10, y, nullptr, nullptr, label, 100);
        made->callback = [this, type] {
            curTypeSelected = type;
            updateCharTypeBox();
        };
        return made;
    };
    opponentCheckbox = slot(20, "Opponent", 0);
    // Each box hangs 40 pixels below the one before, giving 20, 60 and 100; moving the first moves
    // all three.
    boyfriendCheckbox = slot(opponentCheckbox->y + 40, "Boyfriend", 1);
    girlfriendCheckbox = slot(boyfriendCheckbox->y + 40, "Girlfriend", 2);
    tab->add(opponentCheckbox);
    tab->add(boyfriendCheckbox);
    tab->add(girlfriendCheckbox);
    UI_typebox->addGroup(tab);
}

// Takes the fields' starting text from characterFile, which must therefore be set beforehand. The
// rows are chained, at y 20, 55 and 90, with the flip box at 120.
void MenuCharacterEditorState::addCharacterUI() {
    auto tab = widgets::page("Character");
    const hx::Anon& record = *characterFile;
    const auto field = [this](double y, double width, const hx::Dynamic& value) {
        auto made = hx::make<flixel::FlxUIInputText>(10, y, width, value.toString(), 8);
        // Puts the field on the list of those that block the editor's keys while being typed in.
        // The list gets a bare pointer; the owning references are the three members assigned
        // below.
        blockPressWhileTypingOn.push(made.get());
        return made;
    };
    imageInputText = field(20, 80, record.get("image"));
    idleInputText = field(imageInputText->y + 35, 100, record.get("idle_anim"));
    confirmInputText = field(idleInputText->y + 35, 100, record.get("confirm_anim"));

    flipXCheckbox = hx::make<flixel::FlxUICheckBox>(10, confirmInputText->y + 30, nullptr, nullptr, "Flip X", 100);
    // Updates both the sprite on screen and the record, so the change shows without a reload and
    // is in the next save.
    flipXCheckbox->callback = [this] {
        selected()->set_flipX(flipXCheckbox->get_checked());
        characterFile->set("flipX", flipXCheckbox->get_checked());
    };
    auto reload = hx::make<flixel::FlxButton>(140, confirmInputText->y + 30, "Reload Char",
                                              [this] { reloadSelectedCharacter(); });
    // Moves in steps of 0.05 from a default of 1, held between 0.1 and 30, with two decimals.
    scaleStepper = hx::make<flixel::FlxUINumericStepper>(140, imageInputText->y, 0.05, 1, 0.1, 30, 2);

    tab->add(hx::make<flixel::FlxText>(10, imageInputText->y - 18, 0, "Image file name:"));
    tab->add(hx::make<flixel::FlxText>(10, idleInputText->y - 18, 0, "Idle animation on the .XML:"));
    tab->add(hx::make<flixel::FlxText>(scaleStepper->x, scaleStepper->y - 18, 0, "Scale:"));
    tab->add(flipXCheckbox);
    tab->add(reload);
    tab->add(hx::make<flixel::FlxText>(10, confirmInputText->y - 18, 0, "Start Press animation on the .XML:"));
    tab->add(imageInputText);
    tab->add(idleInputText);
    tab->add(confirmInputText);
    tab->add(scaleStepper);
    UI_mainbox->addGroup(tab);
}

// Tells the controls apart by identity, since every text field sends the same event id. Typing
// only stores the text, as a half-typed image name is no use for a reload; that waits for the
// Reload Char button. A new scale reloads at once.
void MenuCharacterEditorState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic&,
                                        const hx::Dynamic&) {
    if (id == "change_input_text") {
        auto* input = sender.as<flixel::FlxUIInputText>();
        if (input == imageInputText.get()) characterFile->set("image", input->get_text());
        else if (input == idleInputText.get()) characterFile->set("idle_anim", input->get_text());
        else if (input == confirmInputText.get()) characterFile->set("confirm_anim", input->get_text());
    } else if (id == "change_numeric_stepper" && sender.as<flixel::FlxUINumericStepper>() == scaleStepper.get()) {
        characterFile->set("scale", scaleStepper->get_value());
        reloadSelectedCharacter();
    }
}

// The dialog reports back through one of three handlers. They ignore their argument, so null is
// passed.
void MenuCharacterEditorState::loadCharacter() {
    dialog.browse([this] { onLoadComplete(nullptr); }, [this] { onLoadCancel(nullptr); },
                  [this] { onLoadError(nullptr); });
}

void MenuCharacterEditorState::onLoadComplete(const hx::Dynamic&) {
    dialog.loaded([this](const hx::Ref<hx::Anon>& loaded) {
        // Tested before anything is assigned, so a refused file leaves the present record and all
        // the controls as they were.
        if (loaded->get("idle_anim").isNull() || loaded->get("confirm_anim").isNull()) return;
        hx::Sys::println(hx::String("Successfully loaded file: ") + dialog.chosenTitle());
        // Must come before the reads below: they take the scale as a number and flipX as a bool
        // without testing the kind.
        completeRecord(*loaded);
        // The record object itself is replaced. The controls' callbacks reach it through the
        // member on each call, so later edits go into the new one.
        characterFile = loaded;
        reloadSelectedCharacter();
        imageInputText->set_text(loaded->get("image").toString());
        idleInputText->set_text(loaded->get("idle_anim").toString());
        confirmInputText->set_text(loaded->get("confirm_anim").toString());
        scaleStepper->set_value(loaded->get("scale").asFloat());
        flipXCheckbox->set_checked(loaded->get("flipX").asBool());
        updateOffset();
    });
}

void MenuCharacterEditorState::onLoadCancel(const hx::Dynamic&) {
    dialog.loadEnded("Cancelled file loading.");
}

void MenuCharacterEditorState::onLoadError(const hx::Dynamic&) {
    dialog.loadEnded("Problem loading file");
}

// Uses the part after the last underscore, in lower case and without spaces: " Menu_Big Guy " is
// trimmed, split to "Big Guy", and reaches bareName() as "bigguy".
hx::String MenuCharacterEditorState::savedName(const hx::String& image) {
    std::vector<hx::String> pieces = hx::StringTools::trim(image).split("_");
    std::string stem(pieces.back().toLowerCase().view());
    std::erase(stem, ' ');
    return EditorFileDialog::bareName(hx::String(stem), "menucharacter");
}

// The contents come from characterFile but the suggested name from the image field; getEvent()
// keeps the two in step as the user types.
void MenuCharacterEditorState::saveCharacter() {
    dialog.save(hx::Json::editorText(hx::Dynamic(characterFile)), savedName(imageInputText->get_text()),
                [this] { onSaveComplete(nullptr); }, [this] { onSaveCancel(nullptr); },
                [this] { onSaveError(nullptr); });
}

// This handler and the two after it differ only in the outcome they pass on to the dialog.
void MenuCharacterEditorState::onSaveComplete(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Yes);
}

void MenuCharacterEditorState::onSaveCancel(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Cancelled);
}

void MenuCharacterEditorState::onSaveError(const hx::Dynamic&) {
    dialog.saveEnded(EditorFileDialog::Saved::Failed);
}

// The dialog's callbacks capture `this`, so it is detached first, while the state is still whole.
void MenuCharacterEditorState::destroy() {
    dialog.orphan();
    MusicBeatState::destroy();
}

} // namespace states::editors
