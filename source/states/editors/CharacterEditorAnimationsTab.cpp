// The Animations tab: entries of the character's animation list loaded into the fields, written
// back with Add/Update, and removed.
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "flxanimate/animate/FlxAnim.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "objects/Character.hpp"
#include "states/editors/CharacterEditorState.hpp"
#include "states/editors/CharacterEditorValues.hpp"

#include <cmath>
#include <string>

namespace states::editors {

namespace {

// Drop-down ids are list positions written as text. One that does not parse counts as 0, the first
// entry.
int indexOfId(const hx::String& id) {
    const hx::Dynamic parsed = hx::Std::parseInt(id);
    return parsed.isNull() ? 0 : parsed.asInt();
}

// Indices only when the text holds a comma: each piece read as an integer, keeping those ≥ 0.
hx::Ref<hx::Array> indicesFrom(const hx::String& text) {
    auto indices = hx::make<hx::Array>();
    const std::string trimmed = hx::StringTools::trim(text).str();
    // The comma is what marks a list: "5" gives no indices, while "5," gives the single index 5.
    if (trimmed.find(',') == std::string::npos) return indices;
    size_t start = 0;
    // The bound includes the size so that the piece after a trailing comma is still visited; it is
    // empty and gets dropped. The last piece sets end to the size, and start then passes it and
    // ends the loop.
    while (start <= trimmed.size()) {
        size_t end = trimmed.find(',', start);
        if (end == std::string::npos) end = trimmed.size();
        const std::string piece = trimmed.substr(start, end - start);
        const hx::Dynamic number = hx::Std::parseInt(hx::String(piece));
        // The null test has to precede asInt, since a piece that is no number parses to null.
        // "3,x,-1,7" keeps 3 and 7.
        if (!piece.empty() && !number.isNull() && number.asInt() >= 0) indices->push(number);
        start = end + 1;
    }
    return indices;
}

} // namespace

void CharacterEditorState::addAnimationsUI() {
    auto tab = hx::make<flixel::FlxUI>(nullptr, hx::Dynamic(UI_box));
    tab->name = "Animations";

    animationInputText = hx::make<flixel::FlxUIInputText>(15, 85, 80, "", 8);
    animationNameInputText = hx::make<flixel::FlxUIInputText>(15, 120, 150, "", 8);
    animationIndicesInputText = hx::make<flixel::FlxUIInputText>(15, 160, 250, "", 8);
    // Steps of 1 from a starting 24, limited to 0 to 240 without decimals.
    animationFramerate = hx::make<flixel::FlxUINumericStepper>(185, 85, 1, 24, 0, 240, 0);
    animationLoopCheckBox = hx::make<flixel::FlxUICheckBox>(185, 119, nullptr, nullptr, "Should it Loop?", 100);
    // The blank label only fills the list until reloadAnimList runs below. With true as the second
    // argument the ids are positions, which chooseAnimation turns back into an index.
    animationDropDown = hx::make<flixel::FlxUIDropDownMenu>(
        15, 30,
        flixel::FlxUIDropDownMenu::makeStrIdLabelArray(hx::Array::of(std::vector<hx::String>{""}), true),
        [this](hx::String id) { chooseAnimation(id); });
    auto addUpdate = hx::make<flixel::FlxButton>(70, 220, "Add/Update", [this] { addOrUpdateAnimation(); });
    auto remove = hx::make<flixel::FlxButton>(180, 220, "Remove", [this] { removeAnimation(); });

    reloadAnimList();
    // A character without animations has no first entry, and the label is then empty.
    const hx::Anon* first = entryAt(anims, 0);
    animationDropDown->set_selectedLabel(first ? first->get("anim").toString() : hx::String(""));

    for (const auto& [x, y, text] : {std::tuple{15, 12, "Animations:"}, std::tuple{15, 67, "Animation name:"},
                                     std::tuple{185, 67, "Framerate:"},
                                     std::tuple{15, 102, "Animation Symbol Name/Tag:"},
                                     std::tuple{15, 142, "ADVANCED - Animation Indices:"}})
        tab->add(hx::make<flixel::FlxText>(x, y, 0, text));
    tab->add(animationInputText);
    tab->add(animationNameInputText);
    tab->add(animationIndicesInputText);
    tab->add(animationFramerate);
    tab->add(animationLoopCheckBox);
    tab->add(addUpdate);
    tab->add(remove);
    // Added last so that the opened list is drawn over the fields beneath it.
    tab->add(animationDropDown);
    UI_characterbox->addGroup(tab);
}

// Copies one entry into the fields without changing the character. A position with no entry leaves
// the fields as they were.
void CharacterEditorState::chooseAnimation(const hx::String& id) {
    const hx::Anon* entry = entryAt(character->animationsArray, indexOfId(id));
    if (!entry) return;
    animationInputText->set_text(entry->get("anim").toString());
    animationNameInputText->set_text(entry->get("name").toString());
    animationLoopCheckBox->set_checked(entry->get("loop").asBool());
    animationFramerate->set_value(entry->get("fps").asFloat());
    // Joined in the form indicesFrom reads, so 3 and 7 become "3,7". An entry without a list
    // clears the field.
    std::string indices;
    if (const auto* list = entry->get("indices").as<hx::Array>())
        for (const hx::Dynamic& i : list->items) {
            if (!indices.empty()) indices += ',';
            indices += hx::Std::string(i).view();
        }
    animationIndicesInputText->set_text(hx::String(indices));
}

// Removes only the playable animation, from the sprite sheet's controller or from the atlas. The
// list entry and the stored offsets are left to the caller.
void CharacterEditorState::dropAnimation(const hx::String& name) {
    if (!character->isAnimateAtlas)
        character->animation->remove(name);
    else if (character->atlas && character->atlas->anim)
        character->atlas->anim->animsMap->remove(name.str());
}

// An update is a removal followed by an append, so an edited entry moves to the end: the first of
// three entries becomes the third. The name field decides which entries are replaced, not the
// drop-down's selection.
void CharacterEditorState::addOrUpdateAnimation() {
    const hx::Ref<hx::Array> indices = indicesFrom(animationIndicesInputText->get_text());
    const hx::String name = animationInputText->get_text();
    hx::Ref<hx::Array>& list = character->animationsArray;

    // Every entry of that name goes; the first one's offsets stay with the name.
    hx::Dynamic offsets;
    // The position advances only past entries that stay. After a splice the next entry has slid
    // into the same position, and stepping on would miss a duplicate right behind it.
    for (int i = 0; i < list->get_length();) {
        const hx::Anon* entry = entryAt(list, i);
        if (!entry || entry->get("anim").toString() != name) {
            ++i;
            continue;
        }
        // Has to happen before the splice below, which takes the entry out of the list. Later
        // duplicates do not replace offsets already found.
        if (offsets.isNull() && entry->get("offsets").as<hx::Array>()) offsets = entry->get("offsets");
        if (character->animOffsets->exists(name.str())) dropAnimation(name);
        list->splice(i, 1);
    }

    const hx::Dynamic made = newAnim(name, animationNameInputText->get_text());
    hx::Anon& entry = *made.as<hx::Anon>();
    // Adding a half and flooring rounds to the nearest whole number, halves upwards: 23.5 becomes
    // 24.
    entry.set("fps", hx::Dynamic(static_cast<int>(std::floor(animationFramerate->get_value() + 0.5))));
    entry.set("loop", hx::Dynamic(animationLoopCheckBox->get_checked()));
    entry.set("indices", hx::Dynamic(indices));
    // A name that had no earlier offsets keeps what newAnim put in the record.
    if (!offsets.isNull()) entry.set("offsets", offsets);

    // The arguments are read back from the record, so the sprite plays exactly what the list
    // stores. This must precede playAnim, which needs the animation to exist.
    addAnimation(name, entry.get("name").toString(), entry.get("fps").asInt(), entry.get("loop").asBool(),
                 intsOf(entry.get("indices")));
    list->push(made);
    reloadAnimList();
    // The new entry was pushed last, so its position is the length minus one.
    curAnim = list->get_length() - 1;
    character->playAnim(name, true);
    updateTextColors();
    hx::Sys::println(hx::String("Added/Updated animation: ") + name);
}

// Works on the name typed in the field and takes the first entry that carries it; an unknown name
// ends the method with nothing changed.
void CharacterEditorState::removeAnimation() {
    const hx::String name = animationInputText->get_text();
    hx::Ref<hx::Array>& list = character->animationsArray;
    int found = -1;
    for (int i = 0; i < list->get_length() && found < 0; ++i)
        if (const hx::Anon* entry = entryAt(list, i); entry && entry->get("anim").toString() == name) found = i;
    if (found < 0) return;

    // Kept in a variable because the offsets are erased below, yet the message at the end still
    // depends on the answer. A listed name without offsets stays in the list, which is merely
    // reloaded.
    const bool removed = character->animOffsets->exists(name.str());
    if (removed) {
        dropAnimation(name);
        character->animOffsets->remove(name.str());
        list->splice(found, 1);
    }
    reloadAnimList();
    if (removed) hx::Sys::println(hx::String("Removed animation: ") + name);
}

} // namespace states::editors
