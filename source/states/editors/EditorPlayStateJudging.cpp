// The play-test's input and judging: key events into lanes, which note a press hits, held
// sustains, the opponent's own hits, misses with the strict sustain rules, splashes, and the
// accuracy, full-combo label and score line.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "backend/CoolUtil.hpp"
#include "backend/Paths.hpp"
#include "backend/Rating.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/FlxInputState.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "openfl/events/KeyboardEvent.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartingState.hpp"
#include "states/editors/EditorPlayState.hpp"

#include "lime/system/TimeSource.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace states::editors {

using backend::prefs;
using backend::Conductor;
using flixel::FlxG;
using objects::Note;

namespace {

bool gamepadMode(const EditorPlayState& state) {
    const hx::Ref<backend::Controls> controls = state.get_controls();
    return controls && controls->controllerMode;
}

// Null for a missing row or a lane outside it, so callers can pass a note's lane unchecked.
objects::StrumNote* strumAt(const hx::Ref<flixel::FlxTypedGroup<objects::StrumNote>>& row, int lane) {
    return row && lane >= 0 && lane < row->get_length() ? row->memberAt(static_cast<size_t>(lane)) : nullptr;
}

// "confirm" is the hit animation; no current animation counts as not confirming.
bool isConfirming(objects::StrumNote& strum) {
    const auto& current = strum.animation->get_curAnim();
    return current && current->name == "confirm";
}

// Each flag stops a different path: canBeHit and tooLate keep keysCheck from hitting the piece,
// ignoreNote lets update drop it without a miss, and missed makes noteMiss return early for it.
void writeOff(Note& piece) {
    piece.missed = true;
    piece.ignoreNote = true;
    piece.canBeHit = false;
    piece.tooLate = true;
}

// A note without splash data may splash; it takes an explicit `disabled` to stop it.
bool splashAllowed(const Note& note) {
    return !(note.noteSplashData && note.noteSplashData->disabled);
}

// A row that is absent or holds no Rating counts as 0 hits.
int hitsOf(const hx::Array& ratings, int row) {
    const auto* rating = row < ratings.get_length() ? ratings.items[static_cast<size_t>(row)].as<backend::Rating>() : nullptr;
    return rating ? rating->hits : 0;
}

} // namespace

// Takes the event's age off the current position, so a press is judged when it was made and not
// when its frame ran. For an event 12 ms old at pitch 1.5, music at 20000 gives 19982; in the
// lead-in the clock just goes back 12.
std::optional<double> EditorPlayState::positionOfEvent(uint32_t timestamp) const {
    // A timestamp of 0 carries no time, so the press is judged at the current position.
    if (timestamp == 0) return std::nullopt;
    const double since = lime::TimeSource::msSince(timestamp);
    // The lead-in's clock runs in real time; the music's at its pitch.
    if (startingSong) return Conductor::songPosition - since;
    flixel::FlxSound* music = ChartingState::music();
    if (!music) return std::nullopt;
    return music->get_time() - since * music->get_pitch();
}

// In gamepad mode key events are ignored here and keysCheck polls the buttons instead, so one
// press is not judged twice. A key of no lane comes through as a negative lane, which pressLane
// refuses.
void EditorPlayState::onKeyPress(const openfl::KeyboardEvent& event) {
    const int key = PlayState::getKeyFromEvent(keysArray, event.keyCode);
    // An OS repeat of a held key arrives as another key-down; only a fresh press counts.
    if (!gamepadMode(*this) && FlxG::keys && FlxG::keys->checkStatus(event.keyCode, flixel::FlxInputState::JUST_PRESSED))
        pressLane(key, positionOfEvent(event.timestamp));
}

void EditorPlayState::onKeyRelease(const openfl::KeyboardEvent& event) {
    const int key = PlayState::getKeyFromEvent(keysArray, event.keyCode);
    if (!gamepadMode(*this) && key > -1) keyReleased(key);
}

// The entry for presses without an event time: keysCheck's gamepad presses and calls by name.
void EditorPlayState::keyPressed(int key) {
    pressLane(key, std::nullopt);
}

// Judges one press: moves the clock to the press, gathers the hittable notes of the lane, hits the
// one chooseHit picks, puts the clock back and animates the receptor. A press that finds no note
// is not a miss.
void EditorPlayState::pressLane(int key, std::optional<double> position) {
    if (key < 0) return;
    // The clock is only borrowed; without the restore below, scrolling would jump by the
    // difference.
    const double lastTime = Conductor::songPosition;
    if (Conductor::songPosition >= 0) {
        flixel::FlxSound* music = ChartingState::music();
        if (position) Conductor::songPosition = *position;
        // During the lead-in the stopped track says nothing: the clock stands.
        else if (music && !startingSong) Conductor::songPosition = music->get_time();
    }

    // Gathered first and acted on after the loop: outside a hold, invalidateNote takes a note out
    // of the group at once, which would shift the members under the index.
    std::vector<Note*> candidates;
    for (size_t i = 0; i < notes->members.size(); ++i) {
        Note* note = notes->memberAt(i);
        if (!note || !note->exists) continue;
        // The hit flags date from an earlier position, so they are refreshed at the press's own
        // before being read.
        note->checkHitWindow(Conductor::songPosition);
        if (note->canBeHit && note->mustPress && !note->tooLate && !note->wasGoodHit && !note->blockHit &&
            !note->isSustainNote && note->noteData == key)
            candidates.push_back(note);
    }
    // Sustain pieces are not among the candidates; keysCheck takes those while the key is held.
    // Twins that chooseHit reports are removed without a score.
    if (hx::Ref<Note> hit =
            PlayState::chooseHit(candidates, [this](hx::Ref<Note> twin) { invalidateNote(std::move(twin)); }))
        goodNoteHit(hit);
    // Restored after goodNoteHit, so the hit and its rating pop-up still see the time of the
    // press.
    Conductor::songPosition = lastTime;

    // A hit has just set "confirm", which "pressed" must not replace. Clearing resetAnim stops a
    // pending timed reset from ending the pose while the key is down.
    if (objects::StrumNote* strum = strumAt(playerStrums, key); strum && !isConfirming(*strum)) {
        strum->playAnim("pressed");
        strum->resetAnim = 0;
    }
}

void EditorPlayState::keyReleased(int key) {
    if (objects::StrumNote* strum = strumAt(playerStrums, key)) {
        strum->playAnim("static");
        strum->resetAnim = 0;
    }
}

// Polls the lanes once per frame. Held keys count for keyboard and gamepad alike, as sustains need
// them; presses and releases are polled for the gamepad alone, since the keyboard's arrive as
// events.
void EditorPlayState::keysCheck() {
    const hx::Ref<backend::Controls> controls = get_controls();
    const bool pad = controls && controls->controllerMode;
    std::array<bool, 4> held{}, pressed{}, released{};
    for (size_t i = 0; i < held.size() && i < keysArray.size() && controls; ++i) {
        held[i] = controls->pressed(keysArray[i].view());
        if (pad) {
            pressed[i] = controls->justPressed(keysArray[i].view());
            released[i] = controls->justReleased(keysArray[i].view());
        }
    }
    // Before the sustain walk, so that a head hit this frame already lets its pieces through the
    // strict rule below.
    if (pad)
        for (size_t i = 0; i < pressed.size(); ++i)
            if (pressed[i]) keyPressed(static_cast<int>(i));

    if (!notes->members.empty()) {
        frameNotes_.clear();
        // Copied because goodNoteHit can remove notes; the hold then keeps the group whole until
        // the walk is over.
        notes->forEach([this](Note* n) { frameNotes_.emplace_back(n); });
        const RemovalHold hold(*this);
        for (const hx::Ref<Note>& n : frameNotes_) {
            bool canHit = n && n->exists && n->canBeHit && n->mustPress && !n->tooLate && !n->wasGoodHit && !n->blockHit;
            // With strict sustains a piece counts only after its head was hit, so holding the key
            // without hitting the head earns nothing.
            if (guitarHeroSustains) canHit = canHit && n->parent && n->parent->wasGoodHit;
            if (canHit && n->isSustainNote && n->noteData >= 0 && n->noteData < 4 &&
                held[static_cast<size_t>(n->noteData)])
                goodNoteHit(n);
        }
        frameNotes_.clear();
    }

    // Last, so a button let go this frame leaves its receptor in "static".
    if (pad)
        for (size_t i = 0; i < released.size(); ++i)
            if (released[i]) keyReleased(static_cast<int>(i));
}

void EditorPlayState::goodNoteHit(hx::Ref<Note> note) {
    // A note is hit once; held sustain pieces stay in the group and would otherwise be taken again
    // each frame.
    if (note->wasGoodHit) return;
    note->wasGoodHit = true;
    if (prefs().hitsoundVolume > 0 && !note->hitsoundDisabled)
        FlxG::sound->play(hx::Dynamic(backend::Paths::sound("hitsound")), prefs().hitsoundVolume);

    // A note that is bad to hit goes through the miss path: no combo, no rating pop-up and no
    // receptor animation.
    if (note->hitCausesMiss) {
        noteMiss(note);
        if (splashAllowed(*note) && !note->isSustainNote) spawnNoteSplashOnNote(note);
        if (!note->isSustainNote) invalidateNote(note);
        return;
    }
    // Sustain pieces add neither combo nor rating. The cap keeps the combo at four digits.
    if (!note->isSustainNote) {
        combo = std::min(combo + 1, 9999);
        popUpScore(note);
    }
    if (objects::StrumNote* strum = strumAt(playerStrums, note->noteData)) strum->playAnim("confirm", true);
    // Undoes the muting of an earlier miss.
    vocals->set_volume(1);
    // A sustain piece stays until update drops it, so that it goes on being clipped at the
    // receptor.
    if (!note->isSustainNote) invalidateNote(note);
}

void EditorPlayState::opponentNoteHit(hx::Ref<Note> note) {
    // Without a track of the opponent's own, `vocals` carries both singers, and a player's miss
    // may have muted it.
    if (PlayState::chartField("needsVoices").truthy() && opponentVocals->get_length() <= 0) vocals->set_volume(1);
    if (objects::StrumNote* strum = strumAt(opponentStrums, std::abs(note->noteData))) {
        strum->playAnim("confirm", true);
        // In seconds: a step of 125 ms gives 125 * 1.25 / 1000 = 0.156 at rate 1 and half that at
        // rate 2. It is a little longer than a step, so the pose lasts from one sustain piece to
        // the next.
        strum->resetAnim = Conductor::stepCrochet * 1.25 / 1000 / playbackRate;
    }
    note->hitByOpponent = true;
    if (!note->isSustainNote) invalidateNote(note);
}

void EditorPlayState::noteMiss(hx::Ref<Note> daNote) {
    if (daNote->mustPress) {
        // Notes stacked on the missed one go with it, so the stack counts one miss. The lane and
        // kind must match and the times differ by less than 1 ms: 1000 and 1000.5 are twins, 1000
        // and 1001 are not.
        std::vector<hx::Ref<Note>> duplicates;
        notes->forEachAlive([&](Note* other) {
            if (other != daNote.get() && other->noteData == daNote->noteData &&
                other->isSustainNote == daNote->isSustainNote && std::abs(other->strumTime - daNote->strumTime) < 1)
                duplicates.emplace_back(other);
        });
        // The hold ends with this block, or with update's walk when that is what called.
        const RemovalHold hold(*this);
        for (const hx::Ref<Note>& duplicate : duplicates)
            invalidateNote(duplicate);
    }

    // With strict sustains, a missed head takes its whole tail along: the pieces fade to 0.35 and
    // are written off, so update later drops them without calling here again.
    if (guitarHeroSustains && !daNote->parent) {
        if (daNote->tail.peek() && daNote->tail->get_length() > 0) {
            daNote->set_alpha(0.35);
            for (const hx::Dynamic& item : daNote->tail->items)
                if (auto* piece = item.as<Note>()) {
                    piece->set_alpha(daNote->alpha);
                    writeOff(*piece);
                }
            daNote->missed = true;
            daNote->canBeHit = false;
        }
        // A head whose sustain is written off counts no miss of its own.
        if (daNote->missed) return;
    }
    // A piece dropped midway writes off the others of its hold and counts one miss for them all:
    // in a hold of five with the third missed, the fourth and fifth pass without another.
    if (guitarHeroSustains && daNote->parent) {
        if (daNote->missed) return;
        Note* head = daNote->parent.get();
        if (head->wasGoodHit && head->tail.peek() && head->tail->get_length() > 0)
            for (const hx::Dynamic& item : head->tail->items)
                if (auto* piece = item.as<Note>(); piece && piece != daNote.get()) writeOff(*piece);
    }

    // totalPlayed grows while totalNotesHit stays, which is what lowers the accuracy: 9 of 9
    // becomes 9 of 10, or 90%.
    ++songMisses;
    ++totalPlayed;
    RecalculateRating();
    // Muted until the next hit brings it back.
    vocals->set_volume(0);
    combo = 0;
}

// Killed at once, so that walks under way see `exists` false and skip it; leaving the group may
// wait for a hold. The reference taken by value keeps the note alive meanwhile.
void EditorPlayState::invalidateNote(hx::Ref<Note> note) {
    note->kill();
    leaving_.push_back(std::move(note));
    if (removalsHeld_ == 0) removeLeaving();
}

EditorPlayState::RemovalHold::RemovalHold(EditorPlayState& state) : state_(state) {
    // A counter and not a flag, because holds nest: noteMiss opens one inside update's, and the
    // notes leave when the outermost ends.
    ++state_.removalsHeld_;
}

EditorPlayState::RemovalHold::~RemovalHold() {
    if (--state_.removalsHeld_ == 0) state_.removeLeaving();
}

void EditorPlayState::removeLeaving() {
    PlayState::removeTogether(notes.get(), leaving_, retiredNotes_);
}

// Placed at the player's receptor; a lane without one gives no splash.
void EditorPlayState::spawnNoteSplashOnNote(hx::Ref<Note> note) {
    if (objects::StrumNote* strum = strumAt(playerStrums, note->noteData))
        spawnNoteSplash(strum->x, strum->y, note->noteData, note);
}

void EditorPlayState::spawnNoteSplash(double x, double y, int data, hx::Ref<Note> note) {
    // Reuses a splash that no longer exists, or makes one when all are in play.
    hx::Ref<objects::NoteSplash> splash = grpNoteSplashes->recycle<objects::NoteSplash>();
    splash->setupNoteSplash(x, y, data, note);
    grpNoteSplashes->add(splash);
}

void EditorPlayState::RecalculateRating() {
    // With nothing played the old percentage stays and no division by 0 happens. 7.5 of 10 gives
    // 0.75. The label is worked out before the score line, which prints it.
    if (totalPlayed != 0) ratingPercent = std::clamp(totalNotesHit / totalPlayed, 0.0, 1.0);
    fullComboUpdate();
    updateScore();
}

void EditorPlayState::fullComboUpdate() {
    const int sicks = hitsOf(*ratingsData, 0), goods = hitsOf(*ratingsData, 1);
    const int bads = hitsOf(*ratingsData, 2), shits = hitsOf(*ratingsData, 3);
    // Holds for ten misses or more, and for a run with nothing hit or missed yet. Without misses
    // the worst rating decides: 40 in row 0 and 2 in row 1 make "GFC", and a single hit in row 2
    // or 3 makes "FC".
    ratingFC = "Clear";
    if (songMisses < 1) {
        if (bads > 0 || shits > 0) ratingFC = "FC";
        else if (goods > 0) ratingFC = "GFC";
        else if (sicks > 0) ratingFC = "SFC";
    } else if (songMisses < 10) {
        // One to nine misses.
        ratingFC = "SDCB";
    }
}

void EditorPlayState::updateScore() {
    // The percentage is cut, not rounded: 0.98765 shows as 98.76%, followed by the label. Before
    // the first judged note a "?" stands in for both.
    const std::string rating =
        totalPlayed == 0
            ? std::string("?")
            : hx::formatNumber(backend::CoolUtil::floorDecimal(ratingPercent * 100, 2)) + "% - " + ratingFC.str();
    scoreTxt->set_text(hx::String("Hits: " + std::to_string(songHits) + " | Misses: " + std::to_string(songMisses) +
                                  " | Rating: " + rating));
}

} // namespace states::editors
