// Building the edited character, and the refreshes that bring the screen in line with it.
#include "backend/DiscordClient.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Std.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "states/editors/CharacterEditorState.hpp"
#include "states/editors/CharacterEditorValues.hpp"

#include <algorithm>

namespace states::editors {

using flixel::FlxG;

void CharacterEditorState::addCharacter(bool reload) {
    // Without a character there is no side to keep.
    const bool keepSide = reload && character;
    // -1 means that there was no old character to take a place from, so the new one is added at
    // the end.
    int slot = -1;
    bool wasPlayer = false;
    if (character) {
        // The index and the side are read before the old character is removed and destroyed, since
        // both are needed for the new one.
        slot = indexOf(character.get());
        wasPlayer = character->isPlayer;
        remove(character); // the slot stays empty, so the ghost stays behind the new one
        character->destroy();
    }

    // A reload keeps the side the user was working on. A fresh load guesses it from the name, and
    // the file may correct that guess below.
    const bool isPlayer = keepSide ? wasPlayer : !predictCharacterIsNotPlayer(_char);
    // The editors menu chose the mod folder: the character is read from it, not the top mod.
    character = hx::make<objects::Character>(0, 0, _char, isPlayer, false);
    if (!keepSide && character->editorIsPlayer && *character->editorIsPlayer != isPlayer) {
        character->isPlayer = !character->isPlayer;
        // Facing is the file's flip reversed for a player: a file with flip_x set, on the player
        // side, ends up unflipped. It has to be worked out again whenever the side changes.
        character->set_flipX(character->isPlayer != character->originalFlipX);
        if (check_player) check_player->set_checked(character->isPlayer);
    }
    character->debugMode = true;

    if (slot > -1)
        insert(slot, character);
    else
        add(character);

    // Follows the side correction, because the side decides which anchor the position starts from.
    updateCharacterPositions();
    reloadAnimList();
    // The first character may be built before the bar and the icon exist, and updateHealthBar uses
    // both without checking.
    if (healthBar && healthIcon) updateHealthBar();
}

void CharacterEditorState::updateCharacterPositions() {
    // Before the first character is built there is nothing to place.
    if (!character) return;
    // The file's position is relative to the anchor of its side: an anchor x of 100 and a position
    // of 20 place the character at 120.
    const flixel::FlxPoint& anchor = character->isPlayer ? *bfPosition : *dadPosition;
    character->set_x(anchor.x + numberAt(character->positionArray, 0));
    character->set_y(anchor.y + numberAt(character->positionArray, 1));
}

void CharacterEditorState::updatePointerPos(bool snap) {
    const hx::Ref<flixel::FlxPoint> mid = character->getMidpoint();
    const double offsetX = numberAt(character->cameraPosition, 0);
    const double offsetY = numberAt(character->cameraPosition, 1);
    // The horizontal offset is mirrored for a player. With a midpoint x of 400 and an offset of
    // 30, a player gets 400 - 100 - 30 = 270 and an opponent 400 + 150 + 30 = 580.
    cameraFollowPointer->set_x(character->isPlayer ? mid->x - 100 - offsetX : mid->x + 150 + offsetX);
    cameraFollowPointer->set_y(mid->y - 100 + offsetY);
    if (!snap) return;
    const hx::Ref<flixel::FlxPoint> focus = cameraFollowPointer->getMidpoint();
    // scroll is the top left corner of the view, so half the screen is taken off to centre the
    // pointer. Dividing by 2.0 keeps the half of an odd size.
    camEditor->scroll->set(focus->x - FlxG::width / 2.0, focus->y - FlxG::height / 2.0);
}

void CharacterEditorState::updateHealthBar() {
    const hx::Ref<hx::Array>& colors = character->healthColorArray;
    flixel::FlxUINumericStepper* steppers[] = {healthColorStepperR.get(), healthColorStepperG.get(),
                                               healthColorStepperB.get()};
    int channel[3];
    for (int i = 0; i < 3; ++i) {
        if (steppers[i]) steppers[i]->set_value(numberAt(colors, i));
        // Limited for the bar colour, so 300 counts as 255 and -5 as 0. The stepper above is given
        // the value from the file.
        channel[i] = static_cast<int>(std::clamp(numberAt(colors, i), 0.0, 255.0));
    }
    const flixel::FlxColor color = flixel::FlxColor::fromRGB(channel[0], channel[1], channel[2]);
    healthBar->leftBar->set_color(color);
    healthBar->rightBar->set_color(color);
    healthIcon->changeIcon(character->healthIcon, false);
    // Comes after the icon change, since the presence takes its picture name from the icon.
    updatePresence();
}

void CharacterEditorState::updatePresence() {
    backend::DiscordClient::changePresence("Character Editor", hx::String("Character: ") + _char,
                                           healthIcon->getCharacter());
}

void CharacterEditorState::updateTextColors() {
    int index = 0;
    animsTxtGroup->forEach([&](flixel::FlxText* line) {
        // Line positions are compared with curAnim, so the lines must stand in the order of the
        // animations.
        line->set_color(index++ == curAnim ? flixel::FlxColor::LIME : flixel::FlxColor::WHITE);
    });
}

bool CharacterEditorState::predictCharacterIsNotPlayer(const hx::String& name) const {
    const std::string_view n = name.view();
    // The second group overrides the first: "bf-car" is a player, but "bf-opponent" is not,
    // although it starts with "bf-". "dad" matches no player pattern and so is not one either,
    // while "gf-dead" is held back by its start.
    return (n != "bf" && !n.starts_with("bf-") && !n.ends_with("-player") && !n.ends_with("-dead")) ||
           n.ends_with("-opponent") || n.starts_with("gf-") || n.ends_with("-gf") || n == "gf";
}

void CharacterEditorState::reloadAnimList() {
    // A file without a list of animations still gets one to add to, and to save.
    if (!character->animationsArray) character->animationsArray = hx::make<hx::Array>();
    // Both names refer to one list, so edits made through anims are what characterText later
    // saves.
    anims = character->animationsArray;
    if (const hx::Anon* first = entryAt(anims, 0)) character->playAnim(first->get("anim").toString(), true);
    curAnim = 0;

    // The old lines are killed rather than removed, so recycle below can use them again; lines
    // beyond the new count stay dead.
    animsTxtGroup->forEach([](flixel::FlxText* line) { line->kill(); });
    for (int i = 0; i < anims->get_length(); ++i) {
        const hx::Anon* entry = entryAt(anims, i);
        hx::Ref<flixel::FlxText> line = animsTxtGroup->recycle<flixel::FlxText>();
        line->set_x(10);
        // Rows are 20 apart starting at 32: 32, 52, 72.
        line->set_y(32 + 20 * i);
        line->set_fieldWidth(400);
        line->set_fieldHeight(20);
        // A null entry still gets a line, so that line numbers keep matching indices into anims.
        line->set_text(entry ? entry->get("anim").toString() + ": " + hx::Std::string(entry->get("offsets"))
                             : hx::String("null"));
        styleText(*line, "left");
    }
    updateTextColors();
    // The drop-down does not exist yet when the first character is built.
    if (animationDropDown) reloadAnimationDropDown();
}

void CharacterEditorState::reloadAnimationDropDown() {
    auto names = hx::make<hx::Array>();
    for (int i = 0; i < anims->get_length(); ++i) {
        const hx::Anon* entry = entryAt(anims, i);
        names->push(hx::Dynamic(entry ? entry->get("anim").toString() : hx::String("null")));
    }
    // Gives the menu one item to show when the character has no animations.
    if (names->get_length() == 0) names->push(hx::Dynamic(hx::String("NO ANIMATIONS")));
    // With true the ids are list positions instead of names, so two animations with the same name
    // stay distinct.
    animationDropDown->setData(flixel::FlxUIDropDownMenu::makeStrIdLabelArray(names, true));
}

void CharacterEditorState::reloadCharacterOptions() {
    // The fields below are built with this box, so until it exists there is nothing to fill in.
    if (!UI_characterbox) return;
    check_player->set_checked(character->isPlayer);
    imageInputText->set_text(character->imageFile);
    healthIconInputText->set_text(character->healthIcon);
    // A character without a vocals file has a null string here, which the field shows as empty
    // text.
    vocalsInputText->set_text(character->vocalsFile.isNull() ? hx::String("") : character->vocalsFile);
    singDurationStepper->set_value(character->singDuration);
    scaleStepper->set_value(character->jsonScale);
    // Shows the flip as the file holds it, not the sprite's current facing, which also depends on
    // the side.
    flipXCheckBox->set_checked(character->originalFlipX);
    noAntialiasingCheckBox->set_checked(character->noAntialiasing);
    positionXStepper->set_value(numberAt(character->positionArray, 0));
    positionYStepper->set_value(numberAt(character->positionArray, 1));
    positionCameraXStepper->set_value(numberAt(character->cameraPosition, 0));
    positionCameraYStepper->set_value(numberAt(character->cameraPosition, 1));
    reloadAnimationDropDown();
    updateHealthBar();
}

} // namespace states::editors
