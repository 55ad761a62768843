// The Character tab: the file's values that are not animations, what typing into its fields and
// steppers does, and its buttons.
#include "backend/ClientPrefs.hpp"
#include "backend/SaveVariables.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "objects/Character.hpp"
#include "objects/HealthIcon.hpp"
#include "openfl/display/BitmapData.hpp"
#include "states/editors/CharacterEditorState.hpp"
#include "states/editors/CharacterEditorValues.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <utility>

namespace states::editors {

namespace {

// The step stands before the starting value: 0.1, 4, 0, 999, 1 means steps of 0.1 from 4, between
// 0 and 999, with one decimal.
hx::Ref<flixel::FlxUINumericStepper> stepper(double x, double y, double step, double value, double min, double max,
                                             int decimals) {
    return hx::make<flixel::FlxUINumericStepper>(x, y, step, value, min, max, decimals);
}

// The most frequent colour of the first frame: transparent pixels are not counted, opaque
// black only wins when nothing else was counted, and the later of equal counts wins.
uint32_t mostFrequentColour(const openfl::BitmapData& pixels, int width, int height) {
    // The vector holds the order that settles ties, which the unordered map cannot give. The map
    // stores positions rather than pointers because the vector may move its elements as it grows.
    std::vector<std::pair<uint32_t, int>> counts; // in first-seen order
    std::unordered_map<uint32_t, size_t> slot;
    // The returned reference is good only until the next call, which may grow the vector, so
    // callers use it at once.
    auto count = [&](uint32_t colour) -> int& {
        auto [at, fresh] = slot.try_emplace(colour, counts.size());
        if (fresh) counts.emplace_back(colour, 0);
        return counts[at->second].second;
    };
    // Columns are read from left to right, each from top to bottom, and this order decides which
    // of two equal colours counts as the later one.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (const uint32_t colour = pixels.getPixel32(x, y); colour != 0) ++count(colour);
    // Resets black's count or, if black was never seen, appends it with 0. With blue 5, black 9
    // and red 5, black drops to 0 and red wins as the later of the equals.
    count(0xFF000000) = 0;
    // Starting from 0 together with the >= below lets black's zero count win when it is the only
    // entry.
    uint32_t best = 0;
    int bestCount = 0;
    for (const auto& [colour, n] : counts)
        if (n >= bestCount) {
            best = colour;
            bestCount = n;
        }
    return best;
}

} // namespace

void CharacterEditorState::addCharacterUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Character";

    imageInputText = hx::make<flixel::FlxUIInputText>(15, 30, 200, character->imageFile, 8);
    // Widgets are placed from ones made earlier, so the order of creation matters and moving one
    // shifts those after it. The image field at y 30 puts the icon field at 65, vocals at 100,
    // sing length at 145 and scale at 185.
    auto reloadImageButton = hx::make<flixel::FlxButton>(imageInputText->x + 210, imageInputText->y - 3,
                                                         "Reload Image", [this] { reloadImage(); });
    auto iconColorButton = hx::make<flixel::FlxButton>(reloadImageButton->x, reloadImageButton->y + 30,
                                                       "Get Icon Color", [this] { takeIconColor(); });
    healthIconInputText = hx::make<flixel::FlxUIInputText>(15, imageInputText->y + 35, 75,
                                                           healthIcon->getCharacter(), 8);
    vocalsInputText = hx::make<flixel::FlxUIInputText>(
        15, healthIconInputText->y + 35, 75, character->vocalsFile.isNull() ? hx::String("") : character->vocalsFile,
        8);
    // Sing length and scale start from their defaults: the character's values come in with
    // the next reloadCharacterOptions.
    singDurationStepper = stepper(15, vocalsInputText->y + 45, 0.1, 4, 0, 999, 1);
    scaleStepper = stepper(15, singDurationStepper->y + 40, 0.1, 1, 0.05, 10, 1);

    flipXCheckBox = hx::make<flixel::FlxUICheckBox>(singDurationStepper->x + 80, singDurationStepper->y, nullptr,
                                                    nullptr, "Flip X", 50);
    // The box shows the flip as the file means it, since a player character is drawn with the
    // opposite one. A player with flipX false therefore starts checked, in step with how
    // flipCharacter combines the two.
    flipXCheckBox->set_checked(character->isPlayer ? !character->flipX : character->flipX);
    flipXCheckBox->callback = [this] { flipCharacter(); };
    noAntialiasingCheckBox = hx::make<flixel::FlxUICheckBox>(flipXCheckBox->x, flipXCheckBox->y + 40, nullptr,
                                                             nullptr, "No Antialiasing", 80);
    noAntialiasingCheckBox->set_checked(character->noAntialiasing);
    noAntialiasingCheckBox->callback = [this] { toggleAntialiasing(); };

    positionXStepper = stepper(flipXCheckBox->x + 110, flipXCheckBox->y, 10,
                               numberAt(character->positionArray, 0), -9000, 9000, 0);
    positionYStepper = stepper(positionXStepper->x + 60, positionXStepper->y, 10,
                               numberAt(character->positionArray, 1), -9000, 9000, 0);
    positionCameraXStepper = stepper(positionXStepper->x, positionXStepper->y + 40, 10,
                                     numberAt(character->cameraPosition, 0), -9000, 9000, 0);
    positionCameraYStepper = stepper(positionYStepper->x, positionYStepper->y + 40, 10,
                                     numberAt(character->cameraPosition, 1), -9000, 9000, 0);

    auto saveButton = hx::make<flixel::FlxButton>(reloadImageButton->x, noAntialiasingCheckBox->y + 40,
                                                  "Save Character", [this] { saveCharacter(); });
    // The three colour steppers share the save button's row, so the button has to be created
    // first.
    healthColorStepperR = stepper(singDurationStepper->x, saveButton->y, 20,
                                  numberAt(character->healthColorArray, 0), 0, 255, 0);
    healthColorStepperG = stepper(singDurationStepper->x + 65, saveButton->y, 20,
                                  numberAt(character->healthColorArray, 1), 0, 255, 0);
    healthColorStepperB = stepper(singDurationStepper->x + 130, saveButton->y, 20,
                                  numberAt(character->healthColorArray, 2), 0, 255, 0);

    // Each caption sits 18 above its widget and reads the widget's position once, so a widget
    // moved afterwards would leave its caption behind.
    auto label = [&](const flixel::FlxObject& widget, const char* text) {
        tab->add(hx::make<flixel::FlxText>(widget.x, widget.y - 18, 0, text));
    };
    label(*imageInputText, "Image file name:");
    label(*healthIconInputText, "Health icon name:");
    label(*vocalsInputText, "Vocals File Postfix:");
    label(*singDurationStepper, "Sing Animation length:");
    label(*scaleStepper, "Scale:");
    label(*positionXStepper, "Character X/Y:");
    label(*positionCameraXStepper, "Camera X/Y:");
    label(*healthColorStepperR, "Health bar R/G/B:");
    for (hx::Ref<flixel::FlxSprite> widget :
         std::initializer_list<hx::Ref<flixel::FlxSprite>>{
             imageInputText, reloadImageButton, iconColorButton, healthIconInputText, vocalsInputText,
             singDurationStepper, scaleStepper, flipXCheckBox, noAntialiasingCheckBox, positionXStepper,
             positionYStepper, positionCameraXStepper, positionCameraYStepper, healthColorStepperR,
             healthColorStepperG, healthColorStepperB, saveButton})
        tab->add(widget);
    UI_characterbox->addGroup(tab);
}

// Finds out which widget changed by comparing the sender's address with the members, so a widget
// has to be stored in its member to be recognised. Other event ids and unknown senders change
// nothing.
void CharacterEditorState::getEvent(const hx::String& id, const hx::Dynamic& sender, const hx::Dynamic&,
                                    const hx::Dynamic&) {
    if (id != "change_input_text" && id != "change_numeric_stepper") return;
    if (const auto* input = sender.as<flixel::FlxUIInputText>()) {
        if (input == healthIconInputText.get()) {
            // Read before changeIcon so the names can be compared afterwards. The typed text goes
            // to the character in any case, while the presence is refreshed only if the icon's own
            // name changed.
            const hx::String shown = healthIcon->getCharacter();
            healthIcon->changeIcon(input->get_text(), false);
            character->healthIcon = input->get_text();
            if (healthIcon->getCharacter() != shown) updatePresence();
        } else if (input == vocalsInputText.get()) {
            character->vocalsFile = input->get_text();
        } else if (input == imageInputText.get()) {
            // Only the name is stored while typing; the picture is loaded by the Reload Image
            // button.
            character->imageFile = input->get_text();
        }
        return;
    }
    const auto* changed = sender.as<flixel::FlxUINumericStepper>();
    if (!changed) return;
    const double value = changed->get_value();
    if (changed == scaleStepper.get()) {
        // The sheet first: a reload starts from the unscaled sprite.
        reloadCharacterImage();
        character->jsonScale = value;
        character->scale->set(value, value);
        // Follows the scale change because the hitbox is computed from it, and precedes
        // updatePointerPos so that the pointer is placed with the new size in force.
        character->updateHitbox();
        updatePointerPos(false);
    } else if (changed == positionXStepper.get() || changed == positionYStepper.get()) {
        // Index 0 holds X and index 1 holds Y; the camera position below uses the same order.
        setNumberAt(character->positionArray, 2, changed == positionXStepper.get() ? 0 : 1, hx::Dynamic(value));
        updateCharacterPositions();
    } else if (changed == singDurationStepper.get()) {
        character->singDuration = value;
    } else if (changed == positionCameraXStepper.get() || changed == positionCameraYStepper.get()) {
        setNumberAt(character->cameraPosition, 2, changed == positionCameraXStepper.get() ? 0 : 1, hx::Dynamic(value));
        updatePointerPos();
    } else {
        // The order matches healthColorArray: red 0, green 1, blue 2. A stepper from elsewhere,
        // such as the frame rate one, would reach this branch, match none and change nothing.
        const flixel::FlxUINumericStepper* colours[] = {healthColorStepperR.get(), healthColorStepperG.get(),
                                                        healthColorStepperB.get()};
        for (int i = 0; i < 3; ++i)
            if (changed == colours[i]) {
                // The stepper's value is a real number, so it is rounded to the nearest integer
                // before it is stored as a colour part.
                setNumberAt(character->healthColorArray, 3, i, hx::Dynamic(static_cast<int>(std::floor(value + 0.5))));
                updateHealthBar();
            }
    }
}

void CharacterEditorState::reloadImage() {
    // The name is taken before the sheet is reloaded, so the same animation can be started again
    // from its beginning. If the reload leaves no current animation, nothing is played.
    const hx::String playing = character->getAnimationName();
    character->imageFile = imageInputText->get_text();
    reloadCharacterImage();
    if (!character->isAnimationNull()) character->playAnim(playing, true);
}

// Each click toggles the stored flip instead of reading the box. With originalFlipX going from
// false to true, an opponent is drawn flipped and a player is not, because isPlayer inverts the
// result.
void CharacterEditorState::flipCharacter() {
    character->originalFlipX = !character->originalFlipX;
    character->set_flipX(character->isPlayer != character->originalFlipX);
}

void CharacterEditorState::toggleAntialiasing() {
    // Switched off first and back on only if the box is clear and the player's preference allows
    // smoothing.
    character->set_antialiasing(false);
    if (!noAntialiasingCheckBox->get_checked() && backend::ClientPrefs::data->antialiasing)
        character->set_antialiasing(true);
    // Records the box alone, so a preference that turns smoothing off does not end up in the
    // character's own setting.
    character->noAntialiasing = noAntialiasingCheckBox->get_checked();
}

void CharacterEditorState::takeIconColor() {
    const hx::Ref<openfl::BitmapData> pixels = healthIcon->get_pixels();
    // An icon whose pixels are not kept in memory cannot be read: the colour stays.
    if (!pixels || !pixels->get_readable()) return;
    // Limits the count to one frame: a sheet 300 wide with frames of 150 is read only up to column
    // 149. The smaller of the two sizes also keeps the reads inside the bitmap.
    const int width = std::min(healthIcon->frameWidth, pixels->get_width());
    const int height = std::min(healthIcon->frameHeight, pixels->get_height());
    const uint32_t colour = mostFrequentColour(*pixels, width, height);
    // Shifts of 16, 8 and 0 pick out red, green and blue and drop the alpha: 0xFF31B0D1 gives 49,
    // 176 and 209.
    for (int i = 0; i < 3; ++i)
        setNumberAt(character->healthColorArray, 3, i, hx::Dynamic(static_cast<int>((colour >> (16 - 8 * i)) & 0xFF)));
    updateHealthBar();
}

} // namespace states::editors
