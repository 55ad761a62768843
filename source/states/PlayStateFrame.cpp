// One frame of the play state: camera follow, the clock and the start of the song, the time
// display, zoom decay, spawning inside the window, every living note after its receptor, and
// the scripts around all of it.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxStringUtil.hpp"
#include "hx/Reflect.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "states/PlayState.hpp"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <unordered_set>

namespace states {

using backend::prefs;
using backend::Conductor;
using flixel::FlxG;
using objects::Note;

namespace {

// The names scripts hear every frame, made once.
struct FrameNames {
    hx::String onUpdate = "onUpdate", onUpdatePost = "onUpdatePost", onPause = "onPause",
               onSpawnNote = "onSpawnNote", curDecStep = "curDecStep", curDecBeat = "curDecBeat",
               cameraX = "cameraX", cameraY = "cameraY", botPlay = "botPlay", idle = "idle";
};
const FrameNames& names() {
    static const FrameNames n;
    return n;
}

// Counts as not pressed while there are no controls.
bool justPressed(const PlayState& state, std::string_view action) {
    const hx::Ref<backend::Controls> controls = state.get_controls();
    return controls && controls->justPressed(action);
}

} // namespace

// The order matters: scripts, base update, clock, death check, spawning, notes, events, then
// onUpdatePost. Notes are thus judged against this frame's song position, and the late hook sees
// the results of all of it.
void PlayState::update(double elapsed) {
    leaveRetired(); // the pop-ups that faded since the last frame
    if (!inCutscene && !paused && !freezeCamera) {
        // Scaled by the playback rate so the camera keeps pace with a faster song: cameraSpeed 1
        // gives 2.4 at rate 1 and 4.8 at rate 2. The 0 in the other branch holds the camera still.
        FlxG::camera->set_followLerp(cameraSpeed * 2.4 * playbackRate);
        const bool idle = boyfriend && hx::StringTools::startsWith(boyfriend->getAnimationName(), names().idle);
        if (!startingSong && !endingSong && idle) {
            boyfriendIdleTime += elapsed;
            // Needs 0.15 seconds of unbroken idling during the song. Another animation restarts
            // the count, but the flag, once set, is not taken back here.
            if (boyfriendIdleTime >= 0.15) boyfriendIdled = true;
        } else {
            boyfriendIdleTime = 0;
        }
    } else {
        FlxG::camera->set_followLerp(0);
    }
    const hx::Dynamic elapsedArg[] = {hx::Dynamic(elapsed)};
    callOnScripts(names().onUpdate, elapsedArg);

    MusicBeatState::update(elapsed);
    setOnScripts(names().curDecStep, hx::Dynamic(curDecStep));
    setOnScripts(names().curDecBeat, hx::Dynamic(curDecBeat));

    if (botplayTxt && botplayTxt->visible) {
        // The phase is in degrees and grows by 180 a second: after half a second the sine is 1 and
        // the text has vanished, after a full second it is back at full alpha.
        botplaySine += 180 * elapsed;
        botplayTxt->set_alpha(1 - std::sin(std::numbers::pi * botplaySine / 180));
    }
    // The script hook comes last in the chain, so onPause is heard only when the press could
    // really open the menu.
    if (justPressed(*this, "pause") && startedCountdown && canPause &&
        !(callOnScripts(names().onPause, {}, true) == hx::Dynamic(kavrolua::LuaUtils::Function_Stop)))
        openPauseMenu();

    if (healthBar && healthBar->bounds) {
        // The bar's upper bound is the health limit, so a script that changes the bounds changes
        // the cap too.
        const hx::Dynamic max = healthBar->bounds->get("max");
        if (!max.isNull() && health > max.asFloat()) set_health(max.asFloat());
    }
    if (updateIconsScale) updateIconsScale(elapsed);
    if (updateIconsPosition) updateIconsPosition();

    // Runs before the start check below, so the frame that carries the clock past 0 also starts
    // the song.
    if (startedCountdown && !paused) advanceClock();
    // Here the end is found by the clock. The flag is cleared before finishSong so that the
    // following frames, still past songLength, don't finish the song again.
    if (silentSong_ && !startingSong && !paused && Conductor::songPosition >= songLength) {
        silentSong_ = false;
        finishSong();
    }
    if (startingSong) {
        if (startedCountdown && Conductor::songPosition >= 0) startSong();
        else if (!startedCountdown) Conductor::songPosition = -5 * Conductor::crochet;
    } else if (!paused && updateTime) {
        // With songLength 120000, noteOffset 0 and the clock at 30000, songPercent is 0.25 and the
        // text shows 90 seconds left, or 30 for "Time Elapsed". Both stay at 0 or above.
        const double played = std::max(Conductor::songPosition - prefs().noteOffset, 0.0);
        songPercent = played / songLength;
        const double shown = prefs().timeBarType == "Time Elapsed" ? played : songLength - played;
        const int seconds = std::max(static_cast<int>(std::floor(shown / 1000)), 0);
        // Made when the second changes, so a steady frame makes no new text.
        if (prefs().timeBarType != "Song Name" && timeTxt) {
            if (seconds != shownSeconds_) {
                shownSeconds_ = seconds;
                shownTime_ = flixel::FlxStringUtil::formatTime(seconds, false);
            }
            timeTxt->set_text(shownTime_);
        }
    }

    if (camZooming) {
        // An exponential makes the return independent of frame rate: two frames of half the length
        // shrink the gap as much as one. At 60 frames a second with decay and rate 1, k is about
        // 0.949, so a gap of 0.03 becomes about 0.0285.
        const double k = std::exp(-elapsed * 3.125 * camZoomingDecay * playbackRate);
        FlxG::camera->set_zoom(defaultCamZoom + (FlxG::camera->zoom - defaultCamZoom) * k);
        camHUD->set_zoom(1 + (camHUD->zoom - 1) * k);
    }
    if (!prefs().noReset && justPressed(*this, "reset") && canReset && !inCutscene && startedCountdown &&
        !endingSong) {
        // Only empties the health; the check right after this decides on the death, so practice
        // mode and scripts can still prevent it.
        set_health(0);
        std::cout << "RESET = True" << std::endl;
    }
    doDeathCheck();

    // Comes before the walk, so a note that spawns now is also placed at its receptor in this same
    // frame.
    spawnNotes();
    if (generatedMusic) {
        if (!inCutscene) {
            if (cpuControlled) playerDance();
            else keysCheck();
            if (!notes->members.empty()) {
                if (startedCountdown) {
                    // Taken from the chart's own bpm, not the current tempo: 120 gives 500 ms per
                    // beat, whatever tempo changes came before.
                    const double chartCrochet = 60 / chartField("bpm").asFloat() * 1000;
                    // A snapshot: a note may leave the group while the others are updated.
                    snapshotNotes(true);
                    {
                        // Notes that leave during the walk wait in a queue until this scope ends.
                        // The burst is declared after the hold, so it closes first and the removal
                        // runs last.
                        const RemovalHold hold(*this);
                        const HitBurst burst(*this);
                        for (const WalkedNote& walked : walk_) {
                            // An earlier note's hit or a script may have killed this one since the
                            // snapshot was taken.
                            if (!walked.note->exists || !walked.note->alive) continue;
                            walking_ = &walked;
                            updateNote(*walked.note, chartCrochet);
                        }
                        // It points into walk_, so it has to be dropped before that list is
                        // cleared.
                        walking_ = nullptr;
                    }
                    walk_.clear();
                } else {
                    notes->forEachAlive([](Note* note) {
                        note->canBeHit = false;
                        note->wasGoodHit = false;
                    });
                }
            }
        }
        // Outside the cutscene test, so chart events still fire while a cutscene holds the notes.
        checkEventNote();
    }
    if (camFollow) {
        setOnScripts(names().cameraX, hx::Dynamic(camFollow->x));
        setOnScripts(names().cameraY, hx::Dynamic(camFollow->y));
    }
    setOnScripts(names().botPlay, hx::Dynamic(cpuControlled));
    callOnScripts(names().onUpdatePost, elapsedArg);
}

// Moves the song position by this frame's time and leans it toward the music. From 1000 with a
// step of 16, music at 1010 gives 1010, music at 1100 gives 1032, and music at 900 gives 1000, so
// the clock waits for the audio to catch up.
void PlayState::advanceClock() {
    const double previous = Conductor::songPosition;
    const double step = FlxG::elapsed * 1000 * playbackRate;
    double position = previous + step;
    // While the music plays, lean toward its device clock by at most one frame's advance, so the
    // clock follows the audio without jumps and never runs backwards.
    flixel::FlxSound* music = FlxG::sound ? FlxG::sound->music.get() : nullptr;
    if (!startingSong && music && music->get_playing()) {
        const double drift = music->get_time() - position;
        position += std::clamp(drift, -step, step);
    }
    Conductor::songPosition = std::max(position, previous);
}

// Moves every due note from unspawnNotes into the group at once, then tells the scripts about
// each. An empty list or a null first entry ends it early.
void PlayState::spawnNotes() {
    if (unspawnNotes.empty() || !unspawnNotes.front()) return;
    double window = spawnTime * playbackRate;
    // Slow notes need longer to cross the screen, so they must enter earlier: a window of 2000 ms
    // at speed 0.5 becomes 4000. The front note's multSpeed stands for the whole batch.
    if (songSpeed < 1) window /= songSpeed;
    if (unspawnNotes.front()->multSpeed < 1) window /= unspawnNotes.front()->multSpeed;
    size_t due = 0;
    // Stops at the first note that is not due, which relies on unspawnNotes being sorted by
    // strumTime.
    while (due < unspawnNotes.size() && unspawnNotes[due] &&
           unspawnNotes[due]->strumTime - Conductor::songPosition < window)
        ++due;
    if (due == 0) return;
    // The notes leave unspawnNotes before a hook runs, so a script looking at that list no longer
    // finds them there.
    arrivals_.assign(unspawnNotes.begin(), unspawnNotes.begin() + static_cast<std::ptrdiff_t>(due));
    unspawnNotes.erase(unspawnNotes.begin(), unspawnNotes.begin() + static_cast<std::ptrdiff_t>(due));

    const std::vector<int> places = enterAtFront(*notes, arrivals_);
    for (size_t i = 0; i < arrivals_.size(); ++i) {
        const hx::Ref<Note>& note = arrivals_[i];
        note->spawned = true;
        // Where it went, unless an earlier hook moved things about.
        int index = places[i];
        if (index < 0 || static_cast<size_t>(index) >= notes->members.size() ||
            notes->memberAt(static_cast<size_t>(index)) != note.get())
            index = notes->indexOf(note.get());
        // Lua gets plain values, with the index to reach the note by; HScript gets the note
        // itself.
        const hx::Dynamic luaArgs[] = {hx::Dynamic(index), hx::Dynamic(note->noteData), hx::Dynamic(note->noteType),
                                       hx::Dynamic(note->isSustainNote), hx::Dynamic(note->strumTime)};
        callOnLuas(names().onSpawnNote, luaArgs);
        const hx::Dynamic hscriptArgs[] = {hx::Dynamic(note)};
        callOnHScript(names().onSpawnNote, hscriptArgs);
    }
    // Drops the references but keeps the buffer for the next batch.
    arrivals_.clear();
}

// Places the note at its receptor, lets botplay or the opponent hit it, and retires it once it is
// too far past. The note may be killed on the way, hence the repeated tests of exists.
void PlayState::updateNote(Note& note, double chartCrochet) {
    auto& row = note.mustPress ? *playerStrums : *opponentStrums;
    // noteData indexes the row, so it is checked against both ends and against an empty slot.
    const bool hasStrum = note.noteData >= 0 && static_cast<size_t>(note.noteData) < row.members.size() &&
                          row.memberAt(static_cast<size_t>(note.noteData));
    // Without a receptor a note is neither moved, clipped nor hit by itself; it still passes.
    if (hasStrum) {
        objects::StrumNote* strum = row.memberAt(static_cast<size_t>(note.noteData));
        note.followStrumNote(strum, chartCrochet, songSpeed / playbackRate);
        if (note.mustPress) {
            // Botplay hits a plain note only once its time has come, so the timing is exact;
            // sustain pieces are taken as soon as they can be hit.
            if (cpuControlled && !note.blockHit && note.canBeHit &&
                (note.isSustainNote || Conductor::songPosition >= note.strumTime))
                goodNoteHit(hx::Ref<Note>(&note));
        } else if (note.wasGoodHit && !note.hitByOpponent && !note.ignoreNote) {
            // hitByOpponent keeps a note that stays on screen, such as a sustain piece, from being
            // hit again on each later frame.
            opponentNoteHit(hx::Ref<Note>(&note));
        }
        if (note.isSustainNote && strum->sustainReduce && note.exists) note.clipToStrumNote(strum);
    }
    // With a noteKillOffset of 350, a note at 1000 stays until the clock is past 1350.
    if (!note.exists || Conductor::songPosition - note.strumTime <= noteKillOffset) return;
    // Judged before the note is invalidated, since noteMiss still needs it. Botplay, ignored notes
    // and a song that is already ending count no miss.
    if (note.mustPress && !cpuControlled && !note.ignoreNote && !endingSong && (note.tooLate || !note.wasGoodHit)) {
        noteMiss(hx::Ref<Note>(&note));
    }
    note.visible = false;
    note.active = false;
    invalidateNote(hx::Ref<Note>(&note));
}

// Kills the note at once, so a walk in progress skips it, but removes it from the group right away
// only when no hold is active. Otherwise it waits in leaving_, which keeps it alive.
void PlayState::invalidateNote(hx::Ref<Note> note) {
    if (!note) return;
    note->kill();
    leaving_.push_back(std::move(note));
    if (removalsHeld_ == 0) removeLeaving();
}

PlayState::RemovalHold::RemovalHold(PlayState& state) : state(state) {
    ++state.removalsHeld_;
}

// The queue is emptied in one go when the scope ends, also when an exception leaves it.
PlayState::RemovalHold::~RemovalHold() {
    --state.removalsHeld_;
    state.removeLeaving();
}

// Starts with fresh burst data; the destructor resets it, so nothing is carried into the next
// frame.
PlayState::HitBurst::HitBurst(PlayState& state) : state(state) {
    state.burst_ = {.on = true};
}

PlayState::HitBurst::~HitBurst() {
    state.burst_ = {};
}

// With a script of either kind loaded the answer is false, because its hooks could rearrange
// things between two hits.
bool PlayState::appendsInBurst(bool seenAppending) const {
    return seenAppending && burst_.on && luaArray.empty() && hscriptArray.empty();
}

void PlayState::removeLeaving() {
    removeTogether(notes.get(), leaving_, retiredNotes_);
}

// Gives the same order as inserting each note at the front in turn: arrivals A, B, C end up as C,
// B, A ahead of the old members. Returns each arrival's index, or -1 for one that was already in
// the group.
std::vector<int> PlayState::enterAtFront(flixel::FlxTypedGroup<Note>& notes, std::span<const hx::Ref<Note>> arrivals) {
    // One insertion each would shift the whole group once per note. An empty first slot is
    // filled, as the first insertion would fill it.
    std::vector<hx::Dynamic>& members = notes.get_members()->items;
    std::unordered_set<const flixel::FlxBasic*> present;
    for (const hx::Dynamic& member : members)
        present.insert(member.as<flixel::FlxBasic>());
    std::vector<hx::Dynamic> front;
    front.reserve(arrivals.size());
    // Read backwards because the last arrival ends up first.
    for (size_t i = arrivals.size(); i-- > 0;)
        if (!present.contains(arrivals[i].get())) front.emplace_back(arrivals[i]);
    // With members [empty, X] and one arrival A the result is [A, X], not [A, empty, X].
    if (!front.empty() && !members.empty() && members.front().isNull()) members.erase(members.begin());
    members.insert(members.begin(), std::make_move_iterator(front.begin()), std::make_move_iterator(front.end()));

    std::vector<int> places;
    places.reserve(arrivals.size());
    // Counts down from the number of new notes: for three, A gets 2, B gets 1 and C gets 0.
    int slot = static_cast<int>(front.size());
    for (const hx::Ref<Note>& note : arrivals)
        places.push_back(present.contains(note.get()) ? -1 : --slot);
    return places;
}

// Takes the leaving notes out of the group, destroys them and keeps those whose chain is still
// playing. A single note uses the group's own remove, which closes the gap.
void PlayState::removeTogether(flixel::FlxTypedGroup<Note>* notes, std::vector<hx::Ref<Note>>& leaving,
                               std::vector<hx::Ref<Note>>& retired) {
    if (leaving.empty()) return;
    if (notes && leaving.size() == 1) {
        notes->remove(leaving.front(), true);
    } else if (notes) {
        // One pass over the group, which keeps its order; a note invalidated twice goes once.
        std::unordered_set<const flixel::FlxBasic*> gone;
        // insert reports false for a note already in the set; erasing that repeat also keeps it
        // from being destroyed twice below.
        std::erase_if(leaving, [&](const hx::Ref<Note>& n) { return !gone.insert(n.get()).second; });
        std::erase_if(notes->get_members()->items,
                      [&](const hx::Dynamic& member) { return gone.contains(member.as<flixel::FlxBasic>()); });
    }
    // Destroyed only after all have left the group, so the group holds no destroyed note.
    for (const hx::Ref<Note>& note : leaving)
        note->destroy();
    keepWhileChained(retired, leaving);
    leaving.clear();
}

// Records strong references together with each note's index. A note stays valid for the whole walk
// even if it leaves the group, and noteIndex can reuse the index.
void PlayState::snapshotNotes(bool livingOnly) {
    walk_.clear();
    for (size_t i = 0; i < notes->members.size(); ++i)
        if (Note* note = notes->memberAt(i); note && (!livingOnly || (note->exists && note->alive)))
            walk_.push_back({hx::Ref<Note>(note), i});
}

// Returns -1 without a group. During the walk the remembered place saves a search through all
// members; it is trusted only if the note still sits there.
int PlayState::noteIndex(const Note& note) const {
    if (!notes) return -1;
    // The walk's place, unless a script moved the members about since.
    if (walking_ && walking_->note.get() == &note && walking_->place < notes->members.size() &&
        notes->memberAt(walking_->place) == &note)
        return static_cast<int>(walking_->place);
    return notes->indexOf(&note);
}

void PlayState::keepWhileChained(std::vector<hx::Ref<Note>>& retired, std::span<const hx::Ref<Note>> notes) {
    // Chain links are weak: a note stays held while a later note of its chain still plays.
    auto stillNeeded = [](const hx::Ref<Note>& n) {
        // A note that links to itself as next would otherwise keep itself held.
        if (Note* next = n->nextNote.get(); next && next != n.get() && next->exists) return true;
        if (n->tail.peek())
            for (const hx::Dynamic& piece : n->tail->items)
                if (auto* p = piece.as<Note>(); p && p->exists) return true;
        return false;
    };
    // Earlier notes are tested again at each removal, so they are let go once their chain has
    // finished. Leaving notes that nobody needs are not added and lose their reference when the
    // caller clears its list.
    std::erase_if(retired, [&](const hx::Ref<Note>& n) { return !stillNeeded(n); });
    for (const hx::Ref<Note>& note : notes)
        if (stillNeeded(note)) retired.push_back(note);
}

} // namespace states
