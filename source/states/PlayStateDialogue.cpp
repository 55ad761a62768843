// A dialogue box over the running song, built by its registered class name, and the hooks that
// tell the scripts of each line.
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "states/PlayState.hpp"

namespace states {

using flixel::FlxG;

namespace {

// A null value, a missing dialogue field, a field that is no array and an empty array all give
// false, so a box is built just for files with at least one line.
bool hasLines(const hx::Dynamic& dialogueFile) {
    if (!dialogueFile.isObject()) return false;
    const auto* lines = hx::Reflect::field(dialogueFile, "dialogue").as<hx::Array>();
    return lines && !lines->items.empty();
}

// Sets the callback by property name, so this code needs no knowledge of the box's own type.
void setCallback(const hx::Dynamic& box, std::string_view name, std::function<void()> callback) {
    hx::Reflect::setProperty(box, name, hx::toDynamic(std::move(callback)));
}

} // namespace

// kavroDialogue marks an open box, and a second call is ignored until that box finishes. A bad
// file or an unregistered class leads to startAndEnd, so the song is not left waiting.
void PlayState::startDialogue(const hx::Dynamic& dialogueFile, const hx::String& song) {
    if (kavroDialogue) return;
    if (!hasLines(dialogueFile)) {
        FlxG::log->warn(hx::Dynamic("Your dialogue file is badly formatted!"));
        startAndEnd();
        return;
    }
    hx::Class* boxClass = hx::Type::resolveClass(kavrolua::PlayStateLink::dialogueBoxClass);
    if (!boxClass) {
        FlxG::log->warn(hx::Dynamic("No dialogue box class " + kavrolua::PlayStateLink::dialogueBoxClass));
        startAndEnd();
        return;
    }
    const hx::Dynamic args[] = {dialogueFile, hx::Dynamic(song)};
    const hx::Dynamic box = boxClass->construct(args);
    auto* object = box.as<flixel::FlxObject>();
    // Thrown before inCutscene or kavroDialogue is set, so a class of the wrong kind does not
    // leave a half-open dialogue behind.
    if (!object) hx::throwNullReference();
    inCutscene = true;
    kavroDialogue = hx::Ref<flixel::FlxBasic>(object);
    object->scrollFactor->set(0, 0);

    // Whether the box ends the song is settled now, while it opens.
    const auto self = weakSelf();
    const bool ending = endingSong;
    setCallback(box, "finishThing", [self, ending] {
        PlayState* state = self->get();
        if (!state) return;
        // Cleared before going on, so a dialogue started from within endSong or startCountdown is
        // not refused as a second one.
        state->kavroDialogue = nullptr;
        if (ending) state->endSong();
        else state->startCountdown();
    });
    setCallback(box, "nextDialogueThing", [self] {
        if (PlayState* state = self->get()) state->startNextDialogue();
    });
    setCallback(box, "skipDialogueThing", [self] {
        if (PlayState* state = self->get()) state->skipDialogue();
    });
    object->set_cameras(hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(camHUD)}));
    // Added last, when its callbacks and camera are in place.
    add(kavroDialogue);
}

void PlayState::startNextDialogue() {
    // Raised before the call, so scripts get the new count, whereas skipDialogue passes the count
    // unchanged.
    ++dialogueCount;
    const hx::Dynamic args[] = {hx::Dynamic(dialogueCount)};
    callOnScripts("onNextDialogue", args);
}

void PlayState::skipDialogue() {
    const hx::Dynamic args[] = {hx::Dynamic(dialogueCount)};
    callOnScripts("onSkipDialogue", args);
}

} // namespace states
