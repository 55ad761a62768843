// The character file as the editor writes it, the template record, and the save dialog.
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Anon.hpp"
#include "hx/Function.hpp"
#include "hx/Json.hpp"
#include "objects/Character.hpp"
#include "openfl/net/FileReference.hpp"
#include "states/editors/CharacterEditorState.hpp"

#include <string>
#include <string_view>

namespace states::editors {

namespace {

// The keys the editor writes, in the order it writes them.
constexpr std::string_view FILE_KEYS[] = {"animations",       "vocals_file",     "no_antialiasing", "image",
                                          "position",         "healthicon",      "flip_x",          "healthbar_colors",
                                          "camera_position",  "sing_duration",   "scale",           "_editor_isPlayer"};

// Scans FILE_KEYS for an exact match. characterText uses it to split the loaded file's keys:
// "scale" is known, so the editor's own value stands, while an unknown key is carried over from
// the loaded file.
bool isFileKey(std::string_view key) {
    for (std::string_view known : FILE_KEYS)
        if (key == known) return true;
    return false;
}

// The test is for a null list, not an empty one: a list that exists but holds nothing is written
// as it is.
hx::Dynamic listOr(const hx::Ref<hx::Array>& list, std::vector<double> fallback) {
    return list ? hx::Dynamic(list) : hx::Dynamic(hx::Array::of(std::move(fallback)));
}

// Only the base name of the character is proposed: the dialog decides the folder.
hx::String proposedName(const hx::String& name) {
    const std::string_view whole = name.view();
    // Both separators count, and the last one of either kind wins: "mods/week\bf" is cut before
    // "bf" and gives "bf.json". The views point into name, so nothing is copied until the result
    // is built.
    const size_t cut = whole.find_last_of("/\\");
    const std::string_view base = cut == std::string_view::npos ? whole : whole.substr(cut + 1);
    // A name that is empty or ends in a separator, such as "bf/", leaves no base, and the fixed
    // name stands in for it.
    return base.empty() ? hx::String("character.json") : hx::String(std::string(base) + ".json");
}

// The order is tied to EVENTS: saveCharacter casts the loop index to an Outcome, so reordering one
// without the other would report the wrong result.
enum class Outcome { Saved, Cancelled, Failed };

// Cancelled falls through both tests and logs nothing.
void report(Outcome outcome) {
    if (outcome == Outcome::Saved)
        flixel::FlxG::log->notice(hx::Dynamic(hx::String("Successfully saved file.")));
    else if (outcome == Outcome::Failed)
        flixel::FlxG::log->error(hx::Dynamic(hx::String("Problem saving file")));
}

// Entry i is the event that means Outcome i: "select" is Saved, "cancel" is Cancelled, "ioError"
// is Failed.
constexpr const char* EVENTS[] = {"select", "cancel", "ioError"};

} // namespace

// Both lists are made anew on each call. storeOffset writes into an entry's offsets in place, so
// entries that shared one list would all move together.
hx::Dynamic CharacterEditorState::newAnim(hx::String anim, hx::String name) const {
    return hx::Dynamic(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"anim", hx::Dynamic(anim)},
        {"name", hx::Dynamic(name)},
        {"fps", hx::Dynamic(24)},
        {"loop", hx::Dynamic(false)},
        {"indices", hx::Dynamic(hx::make<hx::Array>())},
        {"offsets", hx::Dynamic(hx::Array::of(std::vector<int>{0, 0}))},
    }));
}

// The record has the field names that characterText writes, without _editor_isPlayer. A character
// built from it therefore names no side of its own.
hx::Dynamic CharacterEditorState::templateCharacter() const {
    auto animations = hx::make<hx::Array>();
    for (const auto& [anim, prefix] : {std::pair{"idle", "BF idle dance"}, std::pair{"singLEFT", "BF NOTE LEFT0"},
                                       std::pair{"singDOWN", "BF NOTE DOWN0"}, std::pair{"singUP", "BF NOTE UP0"},
                                       std::pair{"singRIGHT", "BF NOTE RIGHT0"}})
        animations->push(newAnim(anim, prefix));
    return hx::Dynamic(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"image", hx::Dynamic(hx::String("characters/BOYFRIEND"))},
        {"scale", hx::Dynamic(1)},
        {"sing_duration", hx::Dynamic(4)},
        {"healthicon", hx::Dynamic(hx::String("face"))},
        {"position", hx::Dynamic(hx::Array::of(std::vector<int>{0, 0}))},
        {"camera_position", hx::Dynamic(hx::Array::of(std::vector<int>{0, 0}))},
        {"flip_x", hx::Dynamic(false)},
        {"no_antialiasing", hx::Dynamic(false)},
        {"healthbar_colors", hx::Dynamic(hx::Array::of(std::vector<int>{161, 161, 161}))},
        {"vocals_file", hx::Dynamic()},
        {"animations", hx::Dynamic(animations)},
    }));
}

std::string CharacterEditorState::characterText() const {
    const objects::Character& c = *character;
    // flip_x and scale come from the values the file held, not from the live sprite. The sprite's
    // flipX also depends on the side the character stands on, as addCharacter shows, so writing it
    // would turn the character round after a save made on the player side.
    auto file = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"animations", c.animationsArray ? hx::Dynamic(c.animationsArray) : hx::Dynamic(hx::make<hx::Array>())},
        {"vocals_file", hx::Dynamic(c.vocalsFile)},
        {"no_antialiasing", hx::Dynamic(c.noAntialiasing)},
        {"image", hx::Dynamic(c.imageFile)},
        {"position", listOr(c.positionArray, {0, 0})},
        {"healthicon", hx::Dynamic(c.healthIcon)},
        {"flip_x", hx::Dynamic(c.originalFlipX)},
        {"healthbar_colors", hx::Dynamic(c.healthColorArray)},
        {"camera_position", listOr(c.cameraPosition, {0, 0})},
        {"sing_duration", hx::Dynamic(c.singDuration)},
        {"scale", hx::Dynamic(c.jsonScale)},
        {"_editor_isPlayer", hx::Dynamic(c.isPlayer)},
    });
    // Keys of the file the character was built from that the editor does not know follow, in
    // their own order, so that saving does not lose them.
    if (const auto* loaded = c.loadedFile.as<hx::Anon>()) {
        // Known keys were set above from the edited character. Copying them again from loadedFile
        // would put the old values back over the edits, hence the filter in the loop.
        std::vector<std::string> keys;
        loaded->fieldNames(keys);
        for (const std::string& key : keys)
            if (!isFileKey(key)) file->set(key, loaded->get(key));
    }
    return hx::Json::editorText(hx::Dynamic(file), FILE_KEYS);
}

// Starts a save and returns; the outcome arrives later through the listeners. A set _file means
// that a save is under way, and endSave clears it.
void CharacterEditorState::saveCharacter() {
    // A second request during an open dialog is dropped, since it would overwrite _file and the
    // listeners that endSave has to remove.
    if (_file) return;
    const std::string text = characterText();
    // Checked before _file is set, so having nothing to write does not block later saves.
    if (text.empty()) return;
    _file = hx::make<openfl::FileReference>();
    // The listeners hold the editor weakly: a dialog may end after the editor was left, and
    // the outcome is still reported.
    const hx::Weak<CharacterEditorState> self(this);
    for (int i = 0; i < 3; ++i) {
        // Valid because EVENTS and Outcome have the same order and both have three entries.
        const Outcome outcome = static_cast<Outcome>(i);
        saveListeners_[i] = hx::function([self, outcome](hx::Args args) -> hx::Dynamic {
            const hx::Dynamic event = args.size() > 0 ? args[0] : hx::Dynamic();
            CharacterEditorState* editor = self.get();
            // The handlers do nothing when _file is null, and without an editor there is none to
            // call, so in both cases the listener reports the outcome itself.
            if (!editor || !editor->_file) {
                report(outcome);
            } else if (outcome == Outcome::Saved) {
                editor->onSaveComplete(event);
            } else if (outcome == Outcome::Cancelled) {
                editor->onSaveCancel(event);
            } else {
                editor->onSaveError(event);
            }
            return {};
        });
        // The function is kept in saveListeners_ because endSave must hand the very same one back
        // to remove it.
        _file->addEventListener(EVENTS[i], saveListeners_[i]);
    }
    // Called last, so that the listeners are in place before an outcome can arrive.
    _file->save(hx::Dynamic(hx::String(text)), proposedName(_char));
}

// Needs a non-null _file, which each caller checks first. The listeners come off before the
// reference is dropped, since they are removed through it.
void CharacterEditorState::endSave() {
    for (int i = 0; i < 3; ++i)
        _file->removeEventListener(EVENTS[i], saveListeners_[i]);
    _file = nullptr;
}

void CharacterEditorState::onSaveComplete(const hx::Dynamic&) {
    if (!_file) return;
    // Ends the save before reporting, so saveCharacter accepts a new request from here on.
    endSave();
    report(Outcome::Saved);
}

// Frees the editor for another save and stays silent, as report does for a cancelled outcome.
void CharacterEditorState::onSaveCancel(const hx::Dynamic&) {
    if (!_file) return;
    endSave();
}

// Ends the save as a success does, so the user can try again after the error is logged.
void CharacterEditorState::onSaveError(const hx::Dynamic&) {
    if (!_file) return;
    endSave();
    report(Outcome::Failed);
}

} // namespace states::editors
