// Key presses and releases into lanes, which note a press hits, and the per-frame poll of held
// lanes and game-pad buttons.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/FlxInputState.hpp"
#include "flixel/input/gamepad/FlxGamepad.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Map.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "objects/Character.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "openfl/events/KeyboardEvent.hpp"
#include "states/PlayState.hpp"

#include "lime/system/TimeSource.hpp"

#include <algorithm>
#include <cmath>

namespace states {

using backend::Conductor;
using flixel::FlxG;
using objects::Note;

namespace {

bool isStop(const hx::Dynamic& answer) {
    return answer == hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
}

// A lane outside the list counts as open, so an empty or short strumsBlocked blocks nothing there.
bool blocked(const std::vector<bool>& strumsBlocked, int lane) {
    return lane >= 0 && static_cast<size_t>(lane) < strumsBlocked.size() && strumsBlocked[static_cast<size_t>(lane)];
}

// Without a controls object this is false, which leaves the keyboard handlers active.
bool gamepadMode(const PlayState& state) {
    const hx::Ref<backend::Controls> controls = state.get_controls();
    return controls && controls->controllerMode;
}

// The song position of a key event's instant: the music's time now, less what has passed
// since the event (at the music's pitch). A timestamp of 0 is "now".
std::optional<double> positionOfEvent(uint32_t timestamp) {
    if (timestamp == 0) return std::nullopt;
    flixel::FlxSound* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
    // With no value to go by, pressLane falls back to its own choice of time.
    if (!music) return std::nullopt;
    // With the music at 5000 ms, an event 12 ms old and a pitch of 1.5, the position is 5000 - 12
    // * 1.5 = 4982.
    return music->get_time() - lime::TimeSource::msSince(timestamp) * music->get_pitch();
}

// When the action's button went down on a game pad this frame, in engine ticks (0: not known).
uint32_t padPressTimestamp(const backend::Controls& controls, const hx::String& action) {
    auto* buttons = controls.gamepadBinds ? controls.gamepadBinds->get(action.str()).as<hx::Array>() : nullptr;
    const hx::Ref<hx::Array> pads = FlxG::gamepads ? FlxG::gamepads->getActiveGamepads() : nullptr;
    if (!buttons || !pads) return 0;
    // The newest press wins when several bound buttons or pads went down in the same frame. If
    // none did, the 0 returned here makes positionOfEvent treat the press as happening now.
    uint32_t latest = 0;
    for (const hx::Dynamic& item : pads->items)
        if (auto* pad = item.as<flixel::FlxGamepad>())
            for (const hx::Dynamic& button : buttons->items)
                if (!button.isNull() && pad->checkStatus(button.asInt(), flixel::FlxInputState::JUST_PRESSED))
                    latest = std::max(latest, pad->lastPressTimestamp(button.asInt()));
    return latest;
}

} // namespace

// In game-pad mode key events are ignored and keysCheck polls the pads instead. An unbound key
// arrives as -1, which pressLane turns away.
void PlayState::onKeyPress(const openfl::KeyboardEvent& event) {
    const int key = getKeyFromEvent(keysArray, event.keyCode);
    // An OS repeat of a held key arrives as another key-down; only a fresh press counts.
    if (!gamepadMode(*this) && FlxG::keys && FlxG::keys->checkStatus(event.keyCode, flixel::FlxInputState::JUST_PRESSED))
        pressLane(key, positionOfEvent(event.timestamp));
}

void PlayState::onKeyRelease(const openfl::KeyboardEvent& event) {
    const int key = getKeyFromEvent(keysArray, event.keyCode);
    if (!gamepadMode(*this) && key > -1) keyReleased(key);
}

// The index in arr is the lane. The first match wins, so a key bound to both lane 1 and lane 3
// plays lane 1. Unbound keys, missing bind lists and a missing controls object give -1.
int PlayState::getKeyFromEvent(const std::vector<hx::String>& arr, int key) {
    const hx::Ref<backend::Controls>& controls = backend::Controls::instance;
    if (key == -1 || !controls || !controls->keyboardBinds) return -1;
    for (size_t i = 0; i < arr.size(); ++i) {
        auto* binds = controls->keyboardBinds->get(arr[i].str()).as<hx::Array>();
        if (!binds) continue;
        for (const hx::Dynamic& bound : binds->items)
            if (!bound.isNull() && bound.asInt() == key) return static_cast<int>(i);
    }
    return -1;
}

// Entry point for a press with no known instant; pressLane then uses the music's current time.
void PlayState::keyPressed(int key) {
    pressLane(key, std::nullopt);
}

// Judges one press at the moment it happened: finds the hittable notes of the lane, hits the best
// one or counts a stray press, then updates the receptor. A script can cancel it through
// "onKeyPressPre" before any of this changes state.
void PlayState::pressLane(int key, std::optional<double> position) {
    if (cpuControlled || paused || inCutscene || key < 0 || !playerStrums || key >= playerStrums->get_length() ||
        !generatedMusic || endingSong || (boyfriend && boyfriend->stunned))
        return;
    const hx::Dynamic lane[] = {hx::Dynamic(key)};
    if (isStop(callOnScripts("onKeyPressPre", lane))) return;

    // The shared song position is moved to the press's instant while the hit is judged and must be
    // put back afterwards. A return added between here and the restore would leave the song clock
    // at the wrong time.
    const double lastTime = Conductor::songPosition;
    // A position below zero is left alone, even if the event came with a time of its own.
    if (Conductor::songPosition >= 0) {
        flixel::FlxSound* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
        if (position) Conductor::songPosition = *position;
        else if (music) Conductor::songPosition = music->get_time();
    }

    std::vector<Note*> candidates;
    const bool laneBlocked = blocked(strumsBlocked, key);
    for (size_t i = 0; i < notes->members.size(); ++i) {
        Note* note = notes->memberAt(i);
        if (!note || laneBlocked) continue;
        // The window at the press's own position, not the last frame's.
        note->checkHitWindow(Conductor::songPosition);
        // Hold pieces are left out because they are hit by holding, which keysCheck handles each
        // time it runs.
        if (note->canBeHit && note->mustPress && !note->tooLate && !note->wasGoodHit && !note->blockHit &&
            !note->isSustainNote && note->noteData == key)
            candidates.push_back(note);
    }
    if (hx::Ref<Note> hit = chooseHit(candidates, [this](hx::Ref<Note> twin) { invalidateNote(std::move(twin)); })) {
        goodNoteHit(hit);
    } else if (!backend::ClientPrefs::data->ghostTapping) {
        callOnScripts("onGhostTap", lane);
        noteMissPress(key);
    }
    // Each lane is listed at most once, however often it is pressed.
    if (std::find(keysPressed.begin(), keysPressed.end(), key) == keysPressed.end()) keysPressed.push_back(key);
    Conductor::songPosition = lastTime;

    objects::StrumNote* spr = playerStrums->memberAt(static_cast<size_t>(key));
    const auto& current = spr ? spr->animation->get_curAnim() : nullptr;
    // A hit just above has already set "confirm", and "pressed" must not cover it. A resetAnim of
    // 0 leaves no timer from an earlier light.
    if (!laneBlocked && spr && !(current && current->name == "confirm")) {
        spr->playAnim("pressed");
        spr->resetAnim = 0;
    }
    callOnScripts("onKeyPress", lane);
}

// Sorts the candidates in place and looks only at the first two. With notes at 1000, 1000.5 and
// 1200, the first is hit, the second is handed to dropTwin as its duplicate, and the third stays
// for a later press.
hx::Ref<Note> PlayState::chooseHit(std::vector<Note*>& candidates, const std::function<void(hx::Ref<Note>)>& dropTwin) {
    std::sort(candidates.begin(), candidates.end(), [](Note* a, Note* b) { return sortHitNotes(a, b) < 0; });
    if (candidates.empty()) return nullptr;
    hx::Ref<Note> hit(candidates[0]);
    if (candidates.size() > 1) {
        Note* second = candidates[1];
        if (std::abs(second->strumTime - hit->strumTime) < 1) dropTwin(hx::Ref<Note>(second));
        else if (second->strumTime < hit->strumTime) hit = hx::Ref<Note>(second);
    }
    return hit;
}

// Priority comes before time: a low-priority note at 900 sorts after a normal one at 1000. Equal
// notes must give 0, since std::sort needs an ordering in which neither comes before the other.
int PlayState::sortHitNotes(const Note* a, const Note* b) {
    if (a->lowPriority && !b->lowPriority) return 1;
    if (!a->lowPriority && b->lowPriority) return -1;
    return a->strumTime < b->strumTime ? -1 : b->strumTime < a->strumTime ? 1 : 0;
}

void PlayState::keyReleased(int key) {
    if (cpuControlled || !startedCountdown || paused || key < 0 || !playerStrums || key >= playerStrums->get_length())
        return;
    const hx::Dynamic lane[] = {hx::Dynamic(key)};
    // A script that stops this hook also keeps the receptor from returning to "static".
    if (isStop(callOnScripts("onKeyReleasePre", lane))) return;
    if (objects::StrumNote* spr = playerStrums->memberAt(static_cast<size_t>(key))) {
        spr->playAnim("static");
        spr->resetAnim = 0;
    }
    callOnScripts("onKeyRelease", lane);
}

// Polls the controls: turns game-pad presses into lane presses, feeds held lanes to the hold
// pieces and lets the player's character dance when nothing is held.
void PlayState::keysCheck() {
    const hx::Ref<backend::Controls> controls = get_controls();
    const bool pad = controls && controls->controllerMode;
    std::array<bool, 8> held{}, pressed{}, released{};
    // The arrays have eight slots, so lanes beyond the eighth are not polled.
    const size_t lanes = std::min(keysArray.size(), held.size());
    for (size_t i = 0; i < lanes && controls; ++i) {
        const std::string_view action = keysArray[i].view();
        held[i] = controls->pressed(action);
        // Only pads need fresh presses from the poll; keyboard ones come through onKeyPress and
        // would otherwise be played twice.
        if (pad) {
            pressed[i] = controls->justPressed(action);
            released[i] = controls->justReleased(action);
        }
    }
    const auto any = [lanes](const std::array<bool, 8>& list) {
        return std::any_of(list.begin(), list.begin() + static_cast<long>(lanes), [](bool b) { return b; });
    };
    if (pad && any(pressed))
        for (size_t i = 0; i < lanes; ++i)
            if (pressed[i] && !blocked(strumsBlocked, static_cast<int>(i)))
                pressLane(static_cast<int>(i), positionOfEvent(padPressTimestamp(*controls, keysArray[i])));

    if (startedCountdown && !inCutscene && !(boyfriend && boyfriend->stunned) && generatedMusic) {
        if (!notes->members.empty()) {
            // The loop walks the walk_ list instead of the live group, because a hit can remove
            // notes from the group, as noteMiss does with duplicates.
            snapshotNotes(false);
            for (const WalkedNote& walked : walk_) {
                const hx::Ref<Note>& n = walked.note;
                const int lane = n->noteData;
                bool canHit = !blocked(strumsBlocked, lane) && n->canBeHit && n->mustPress && !n->tooLate &&
                              !n->wasGoodHit && !n->blockHit;
                // With this setting a hold piece counts only if its head was hit, so holding the
                // key after missing the head gains nothing.
                if (guitarHeroSustains) canHit = canHit && n->parent && n->parent->wasGoodHit;
                if (canHit && n->isSustainNote && lane >= 0 && static_cast<size_t>(lane) < lanes &&
                    held[static_cast<size_t>(lane)]) {
                    // Points at the current entry while goodNoteHit runs.
                    walking_ = &walked;
                    goodNoteHit(n);
                }
            }
            // Reset before walk_ is emptied, since the pointer refers to an entry of that list and
            // would otherwise dangle.
            walking_ = nullptr;
            walk_.clear();
        }
        // A held lane keeps the character from dancing, except once the song is ending.
        if (!any(held) || endingSong) playerDance();
    }

    const bool anyBlocked = std::any_of(strumsBlocked.begin(), strumsBlocked.end(), [](bool b) { return b; });
    if ((pad || anyBlocked) && any(released))
        for (size_t i = 0; i < lanes; ++i)
            if (released[i] || blocked(strumsBlocked, static_cast<int>(i))) keyReleased(static_cast<int>(i));
}

} // namespace states
