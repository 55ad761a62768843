// The character list behind the Settings drop-down, and rebuilding the character's frames
// from its image with its animations put back.
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flxanimate/FlxAnimate.hpp"
#include "objects/Character.hpp"
#include "states/editors/CharacterEditorState.hpp"
#include "states/editors/CharacterEditorValues.hpp"
#include "sys/FileSystem.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace states::editors {

using backend::Paths;

namespace {

// Ignores case, so "bf.JSON" passes too. The length check keeps substr in range, and the unsigned
// char parameter keeps tolower defined for bytes above 127.
bool endsWithJson(std::string_view name) {
    if (name.size() < 5) return false;
    std::string tail(name.substr(name.size() - 5));
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".json";
}

} // namespace

// Names from the list files come first, then those of the JSON files in the character folders; a
// repeated name keeps its first place. If the lists give bf and dad and a folder holds bf.json and
// pico.json, the result is bf, dad, pico with ids 0, 1, 2. charDropDown must already exist.
void CharacterEditorState::reloadCharacterDropDown() {
    std::vector<hx::String> names;
    std::unordered_set<std::string> seen;
    auto take = [&](const hx::String& name) {
        if (seen.insert(name.str()).second) names.push_back(name);
    };
    for (const hx::String& line : backend::Mods::mergeAllTextsNamed("data/characterList.txt", "assets/shared/"))
        take(line);
    for (const hx::String& folder : backend::Mods::directoriesWithFile("assets/shared/", "characters/"))
        if (const hx::Ref<hx::Array> entries = sys::FileSystem::readDirectory(folder))
            for (const hx::Dynamic& entry : entries->items) {
                const hx::String file = entry.toString();
                if (endsWithJson(file.view())) take(hx::String(file.view().substr(0, file.view().size() - 5)));
            }
    // Keeps the drop-down from having no entries at all; chooseCharacter ignores an empty name.
    if (names.empty()) names.emplace_back("");

    // Stored in the same order as the labels below, because the ids handed to chooseCharacter
    // index this vector.
    characterList = names;
    auto labels = hx::make<hx::Array>();
    for (const hx::String& name : names)
        labels->push(hx::Dynamic(name));
    charDropDown->setData(flixel::FlxUIDropDownMenu::makeStrIdLabelArray(labels, true));
    charDropDown->set_selectedLabel(_char);
}

// Remembers the current animation and the entries, swaps the frames, then registers every entry
// again on the new ones. The image type is found by probing: a folder with Animation.json, then
// .txt, then .json, and otherwise Sparrow without a check.
void CharacterEditorState::reloadCharacterImage() {
    const hx::String playing = character->getAnimationName();
    const std::vector<hx::Dynamic> entries = character->animationsArray ? character->animationsArray->items
                                                                        : std::vector<hx::Dynamic>();

    character->destroyAtlas();
    character->isAnimateAtlas = false;
    character->set_color(flixel::FlxColor::WHITE);
    character->set_alpha(1);

    // A null image name turns into the text "null", as joining strings does in Haxe, so the
    // lookups below still get a usable path.
    const hx::String image = character->imageFile.isNull() ? hx::String("null") : character->imageFile;
    const hx::String path = hx::String("images/") + image;
    // The editor's own order, not the game loader's.
    if (Paths::fileExists(path + "/Animation.json", "TEXT")) {
        character->atlas = hx::make<flxanimate::FlxAnimate>();
        character->atlas->showPivot = false;
        objects::Character::loadAtlas(character->atlas, image);
        character->isAnimateAtlas = true;
    } else if (Paths::fileExists(path + ".txt", "TEXT")) {
        character->set_frames(Paths::getPackerAtlas(image));
    } else if (Paths::fileExists(path + ".json", "TEXT")) {
        character->set_frames(Paths::getAsepriteAtlas(image));
    } else {
        character->set_frames(Paths::getSparrowAtlas(image));
    }

    for (const hx::Dynamic& item : entries)
        if (const auto* entry = item.as<hx::Anon>())
            addAnimation(entry->get("anim").toString(), entry->get("name").toString(), entry->get("fps").asInt(),
                         entry->get("loop").asBool(), intsOf(entry->get("indices")));
    // Without entries there is nothing to resume, so neither playAnim nor dance is called.
    if (entries.empty()) return;
    if (!playing.view().empty())
        character->playAnim(playing, true);
    else
        character->dance();
}

// An offset of zero is added only where the animation has none, so rebuilding the image keeps
// offsets already tuned. anim is passed on without a move because it is needed again for that
// check.
void CharacterEditorState::addAnimation(hx::String anim, hx::String name, double fps, bool loop,
                                        std::vector<int> indices) {
    character->addAnimation(anim, std::move(name), fps, loop, std::move(indices));
    if (!character->animOffsets->exists(anim.str())) character->addOffset(anim, 0, 0);
}

} // namespace states::editors
