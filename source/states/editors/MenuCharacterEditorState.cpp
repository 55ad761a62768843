/*
 * Shows three story-menu characters on a coloured band and previews one editable record,
 * characterFile, in the slot that curTypeSelected picks. The refresh methods form a chain:
 * updateCharTypeBox calls updateCharacters, which calls reloadSelectedCharacter, which ends in
 * updateOffset. A change therefore enters the chain at the widest step it affects, and the later
 * steps follow. Arrow keys write into the record first and redraw from it afterwards, so record
 * and preview stay in step. The chain needs the group, the record and the checkboxes, which is why
 * create runs it near its end.
 */
#include "states/editors/MenuCharacterEditorState.hpp"

#include "backend/DiscordClient.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Bind.hpp"
#include "states/editors/EditorWidgets.hpp"
#include "states/editors/EditorKeys.hpp"

namespace states::editors {

using backend::Paths;
using flixel::FlxG;
using flixel::FlxKey;

MenuCharacterEditorState::MenuCharacterEditorState() {
    // The order is the slot order: index 0 is the opponent, 1 the boyfriend and 2 the girlfriend,
    // matching curTypeSelected and the checkbox array in updateCharTypeBox.
    defaultCharacters = hx::Array::of(std::vector<hx::String>{"dad", "bf", "gf"});
}

// Builds a new record on each call, with a new position array, so edits made in one editor do not
// show up in the next default. The position must be an array of at least two numbers, because
// moveOffset and updateOffset use it without checking.
hx::Ref<hx::Anon> MenuCharacterEditorState::defaultRecord() {
    return hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"image", hx::String("Menu_Dad")},
        {"scale", 1},
        {"position", hx::Array::of(std::vector<int>{0, 0})},
        {"idle_anim", hx::String("M Dad Idle")},
        {"confirm_anim", hx::String("M Dad Idle")},
        {"flipX", false}});
}

void MenuCharacterEditorState::create() {
    // The record comes first because the presence text below already reads its image name.
    characterFile = defaultRecord();
    backend::DiscordClient::changePresence("Menu Character Editor",
                                           hx::String("Editting: ") + characterFile->get("image").toString());

    grpWeekCharacters = hx::make<flixel::FlxTypedGroup<objects::MenuCharacter>>();
    for (int i = 0; i < 3; ++i) {
        // Slots sit a quarter of the screen apart: at a width of 1280 their x values are 170, 490
        // and 810.
        auto character = hx::make<objects::MenuCharacter>(FlxG::width * 0.25 * (1 + i) - 150,
                                                          defaultCharacters->get(i).toString());
        character->set_y(character->y + 70);
        character->set_alpha(0.2);
        grpWeekCharacters->add(character);
    }

    // Added before the characters, since members are drawn in the order they are added and the
    // band would otherwise cover them.
    auto band = hx::make<flixel::FlxSprite>(0, 56);
    band->makeGraphic(FlxG::width, 386, flixel::FlxColor(0xFFF9CF51));
    add(band);
    add(grpWeekCharacters);

    txtOffsets = hx::make<flixel::FlxText>(20, 10, 0, "[0, 0]", 32);
    txtOffsets->setFormat("VCR OSD Mono", 32, flixel::FlxColor::WHITE, "center");
    txtOffsets->set_alpha(0.7);
    add(txtOffsets);

    auto tipText = hx::make<flixel::FlxText>(
        0, 540, FlxG::width,
        "Arrow Keys - Change Offset (Hold shift for 10x speed)\n\t\t\t\nSpace - Play \"Start Press\" animation "
        "(Boyfriend Character Type)",
        16);
    tipText->setFormat(Paths::font("vcr.ttf"), 16, flixel::FlxColor::WHITE, "center");
    tipText->scrollFactor->set(0, 0);
    add(tipText);

    addEditorBox();
    FlxG::mouse->set_visible(true);
    // Runs after addEditorBox because it dereferences the three checkboxes, and after the group is
    // filled because it reloads all three slots.
    updateCharTypeBox();
    MusicBeatState::create();
}

// Needs curTypeSelected to be 0, 1 or 2, the slots that create filled.
objects::MenuCharacter* MenuCharacterEditorState::selected() const {
    return grpWeekCharacters->memberAt(curTypeSelected);
}

void MenuCharacterEditorState::update(double elapsed) {
    // While one of the listed text fields has the keyboard, letters, spaces and arrows belong to
    // it and must not move or play the preview.
    if (!widgets::typingBlocks(blockPressWhileTypingOn)) {
        const int step = held(FlxKey::SHIFT) ? 10 : 1;
        if (justPressed(FlxKey::ESCAPE)) leaveToEditorsMenu();
        // Flixel subtracts a sprite's offset from its position, so a larger x offset draws the
        // character further left. That is why LEFT adds and RIGHT subtracts, and likewise for UP
        // and DOWN.
        if (justPressed(FlxKey::LEFT)) moveOffset(step, 0);
        if (justPressed(FlxKey::RIGHT)) moveOffset(-step, 0);
        if (justPressed(FlxKey::UP)) moveOffset(0, step);
        if (justPressed(FlxKey::DOWN)) moveOffset(0, -step);
        // Restricted to slot 1 because reloadSelectedCharacter registers "confirm" from the record
        // for that slot alone.
        if (justPressed(FlxKey::SPACE) && curTypeSelected == 1) selected()->animation->play("confirm", true);
    }

    // Stands outside the typing check so that a confirm animation already running still falls back
    // to idle when the user clicks into a text field.
    objects::MenuCharacter* boyfriend = grpWeekCharacters->memberAt(1);
    if (boyfriend->animation->get_curAnim() && boyfriend->animation->get_name() == "confirm" &&
        boyfriend->animation->get_finished())
        boyfriend->animation->play("idle", true);
    MusicBeatState::update(elapsed);
}

void MenuCharacterEditorState::moveOffset(int dx, int dy) {
    // A reference into the record's own array, so the new values are part of characterFile at once
    // and updateOffset reads them back from there.
    hx::Array& position = *characterFile->get("position").as<hx::Array>();
    // Whole pixels from the first move on: a fraction from a file is cut toward zero.
    position.items[0] = position.get(0).asInt() + dx;
    position.items[1] = position.get(1).asInt() + dy;
    updateOffset();
}

// Makes the three checkboxes act as a radio group: all are cleared, then the one for
// curTypeSelected is set. Set curTypeSelected before calling this, as it is also the array index
// below.
void MenuCharacterEditorState::updateCharTypeBox() {
    opponentCheckbox->set_checked(false);
    boyfriendCheckbox->set_checked(false);
    girlfriendCheckbox->set_checked(false);
    flixel::FlxUICheckBox* boxes[] = {opponentCheckbox.get(), boyfriendCheckbox.get(), girlfriendCheckbox.get()};
    boxes[curTypeSelected]->set_checked(true);
    updateCharacters();
}

// Returns all three slots to their dimmed defaults, which also wipes the edited character out of
// the slot it was shown in before the selection moved.
void MenuCharacterEditorState::updateCharacters() {
    for (int i = 0; i < 3; ++i) {
        objects::MenuCharacter* slot = grpWeekCharacters->memberAt(i);
        slot->set_alpha(0.2);
        // Blanking the name first means changeCharacter starts from an empty name even if the slot
        // already carries that default.
        slot->character = "";
        slot->changeCharacter(defaultCharacters->get(i).toString());
    }
    // Must follow the loop, which has just put the default character into the selected slot too.
    reloadSelectedCharacter();
}

// Applies the whole record to the selected slot: frames first, then animations, flip, scale and
// offset. Replacing the frames drops the old animations, so they are registered again each time.
void MenuCharacterEditorState::reloadSelectedCharacter() {
    objects::MenuCharacter& sprite = *selected();
    const hx::Anon& record = *characterFile;
    const hx::String image = record.get("image").toString();
    sprite.set_alpha(1);
    // A name that isSafeKey rejects never reaches the atlas lookup; the slot gets null frames, and
    // the animation steps below are skipped.
    sprite.set_frames(Paths::isSafeKey(image.view()) ? Paths::getSparrowAtlas(hx::String("menucharacters/") + image)
                                                     : nullptr);
    if (sprite.frames) {
        sprite.animation->addByPrefix("idle", record.get("idle_anim").toString(), 24);
        // Registered without looping, since update waits for the animation to report that it has
        // finished before going back to idle.
        if (curTypeSelected == 1) sprite.animation->addByPrefix("confirm", record.get("confirm_anim").toString(), 24, false);
    }
    const hx::Dynamic flip = record.get("flipX");
    // A missing or non-boolean flipX counts as not flipped.
    sprite.set_flipX(flip.isBool() && flip.asBool());
    const double scale = record.get("scale").asFloat();
    sprite.scale->set(scale, scale);
    // updateHitbox recalculates the sprite's offset from its scaled size, so updateOffset has to
    // come later or the record's position would be overwritten.
    sprite.updateHitbox();
    if (sprite.frames) sprite.animation->play("idle");
    updateOffset();
    backend::DiscordClient::changePresence("Menu Character Editor", hx::String("Editting: ") + image);
}

// Copies the record's position to the sprite and the readout. Fractions from a loaded file are
// kept here; they are cut when moveOffset next runs.
void MenuCharacterEditorState::updateOffset() {
    const hx::Array& position = *characterFile->get("position").as<hx::Array>();
    selected()->offset->set(position.get(0).asFloat(), position.get(1).asFloat());
    txtOffsets->set_text(hx::String("[") + position.get(0).toString() + "," + position.get(1).toString() + "]");
}

HX_REGISTER {
    using S = MenuCharacterEditorState;
    hx::bind<S>("states.editors.MenuCharacterEditorState")
        .extends<backend::MusicBeatState>()
        .constructor<>()
        .var("grpWeekCharacters", &S::grpWeekCharacters)
        .var("characterFile", &S::characterFile)
        .var("txtOffsets", &S::txtOffsets)
        .var("defaultCharacters", &S::defaultCharacters)
        .var("UI_typebox", &S::UI_typebox)
        .var("UI_mainbox", &S::UI_mainbox)
        .prop("blockPressWhileTypingOn", [](S& s) { return s.blockPressWhileTypingOn.array(); })
        .var("opponentCheckbox", &S::opponentCheckbox)
        .var("boyfriendCheckbox", &S::boyfriendCheckbox)
        .var("girlfriendCheckbox", &S::girlfriendCheckbox)
        .var("curTypeSelected", &S::curTypeSelected)
        .var("imageInputText", &S::imageInputText)
        .var("idleInputText", &S::idleInputText)
        .var("confirmInputText", &S::confirmInputText)
        .var("scaleStepper", &S::scaleStepper)
        .var("flipXCheckbox", &S::flipXCheckbox)
        .prop("_file", [](S& s) { return s.dialog.file; })
        .method("updateCharTypeBox", &S::updateCharTypeBox)
        .method("updateCharacters", &S::updateCharacters)
        .method("reloadSelectedCharacter", &S::reloadSelectedCharacter)
        .method("updateOffset", &S::updateOffset)
        .method("addEditorBox", &S::addEditorBox)
        .method("addTypeUI", &S::addTypeUI)
        .method("addCharacterUI", &S::addCharacterUI)
        .method("loadCharacter", &S::loadCharacter)
        .method("onLoadComplete", &S::onLoadComplete, hx::arg("event"))
        .method("onLoadCancel", &S::onLoadCancel, hx::arg("event"))
        .method("onLoadError", &S::onLoadError, hx::arg("event"))
        .method("saveCharacter", &S::saveCharacter)
        .method("onSaveComplete", &S::onSaveComplete, hx::arg("event"))
        .method("onSaveCancel", &S::onSaveCancel, hx::arg("event"))
        .method("onSaveError", &S::onSaveError, hx::arg("event"));
}

} // namespace states::editors
