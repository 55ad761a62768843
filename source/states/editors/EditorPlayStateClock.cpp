// The play-test's clock: the lead-in, notes entering play and scrolling, the opponent's own
// hits, notes far past, keeping the tracks together, tempo changes by section, the data line,
// and the two ways back to the editor.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "backend/CoolUtil.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxSort.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "objects/Note.hpp"
#include "openfl/media/Sound.hpp"
#include "objects/StrumNote.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartingState.hpp"
#include "states/editors/EditorPlayState.hpp"

#include <cmath>
#include <vector>

namespace states::editors {

using backend::prefs;
using backend::Conductor;
using flixel::FlxG;
using objects::Note;

namespace {

// Escape is checked beside the bound back action, so it leaves the play-test whatever the bindings
// are and also when there are no controls.
bool backPressed(const EditorPlayState& state) {
    const hx::Ref<backend::Controls> controls = state.get_controls();
    return (controls && controls->get_BACK()) ||
           (FlxG::keys && FlxG::keys->checkStatus(flixel::FlxKey::ESCAPE, flixel::FlxInputState::JUST_PRESSED));
}

// Counts drift both ways; a track exactly at the tolerance still passes.
bool outOfStep(flixel::FlxSound& track, double target, double tolerance) {
    return std::abs(track.get_time() - target) > tolerance;
}

} // namespace

// One frame in a fixed order: move the clock, bring in due notes, let held keys take sustains,
// then scroll, hit and drop notes. The later steps judge by the position set in the first.
void EditorPlayState::update(double elapsed) {
    // The press that opened the play-test is still down in its first frame.
    if (updatedOnce_ && backPressed(*this)) {
        endSong();
        MusicBeatSubstate::update(elapsed);
        return;
    }
    updatedOnce_ = true;

    if (startingSong) {
        timerToStart -= elapsed * 1000;
        // The clock runs up to startPos: from 10000 with a 500 ms beat it begins near 9500, and
        // with 200 ms left it reads 9800.
        Conductor::songPosition = startPos - timerToStart;
        if (timerToStart < 0) startSong();
    } else {
        // Counted from frame time, which is smoother than the track's own time; stepHit catches
        // the drift.
        Conductor::songPosition += elapsed * 1000 * playbackRate;
    }

    if (!unspawnNotes.empty() && unspawnNotes.front()) {
        // How far ahead notes enter, in song time: 2000 at rate 1.5 is 3000 ms, and a song speed
        // of 0.5 doubles it to 6000, because slow notes need longer to cross the screen. Just the
        // front note's multSpeed widens it.
        double window = spawnTime * playbackRate;
        if (songSpeed < 1) window /= songSpeed;
        if (unspawnNotes.front()->multSpeed < 1) window /= unspawnNotes.front()->multSpeed;
        size_t due = 0;
        while (due < unspawnNotes.size() && unspawnNotes[due] &&
               unspawnNotes[due]->strumTime - Conductor::songPosition < window)
            ++due;
        // Taken together: one insertion at the front each would shift the whole group per note.
        if (due > 0) {
            // Copied before the erase, so the references keep the notes alive while they move from
            // the queue to the group.
            const std::vector<hx::Ref<Note>> arrivals(unspawnNotes.begin(),
                                                      unspawnNotes.begin() + static_cast<std::ptrdiff_t>(due));
            unspawnNotes.erase(unspawnNotes.begin(), unspawnNotes.begin() + static_cast<std::ptrdiff_t>(due));
            PlayState::enterAtFront(*notes, arrivals);
            for (const hx::Ref<Note>& note : arrivals)
                note->spawned = true;
        }
    }

    // Before the walk below, so that a sustain held this frame is marked hit before it can be
    // dropped as a miss.
    keysCheck();

    if (!notes->members.empty()) {
        // Scrolling keeps the chart's base beat, whatever the clock's tempo is now.
        const double crochet = 60 / PlayState::chartField("bpm").asFloat() * 1000;
        // The walk goes over a copy of the living notes, because hits and misses on the way kill
        // notes.
        frameNotes_.clear();
        notes->forEachAlive([this](Note* n) { frameNotes_.emplace_back(n); });
        const RemovalHold hold(*this);
        for (const hx::Ref<Note>& note : frameNotes_) {
            // A miss earlier in this walk may have taken this note as its twin.
            if (!note->exists) continue;
            const auto& row = note->mustPress ? playerStrums : opponentStrums;
            // A note whose lane has no receptor in its row is left as it is: not scrolled, hit or
            // dropped.
            objects::StrumNote* strum = note->noteData >= 0 && note->noteData < row->get_length()
                                            ? row->memberAt(static_cast<size_t>(note->noteData))
                                            : nullptr;
            if (!strum) continue;
            // Song time passes playbackRate times as fast, so dividing by the rate keeps the speed
            // on screen the same.
            note->followStrumNote(strum, crochet, songSpeed / playbackRate);
            // Sustain pieces stay in the group after their hit, so hitByOpponent keeps them from
            // being hit again every frame.
            if (!note->mustPress && note->wasGoodHit && !note->hitByOpponent && !note->ignoreNote)
                opponentNoteHit(note);
            if (!note->exists) continue;
            if (note->isSustainNote && strum->sustainReduce) note->clipToStrumNote(strum);
            // With a kill offset of 175, a note at 10000 goes once the clock is past 10175. One of
            // the player's that was not hit, and is not to be ignored, counts as a miss first.
            if (Conductor::songPosition - note->strumTime > noteKillOffset) {
                if (note->mustPress && !note->ignoreNote && (note->tooLate || !note->wasGoodHit)) noteMiss(note);
                if (!note->exists) continue;
                note->active = false;
                note->set_visible(false);
                invalidateNote(note);
            }
        }
        frameNotes_.clear();
    }

    const double shown = backend::CoolUtil::floorDecimal((Conductor::songPosition - prefs().noteOffset) / 1000, 1);
    const std::string separator = "\n\t\t\t\t\t\t\n";
    dataTxt->set_text(hx::String("Time: " + hx::formatNumber(shown) + " / " + hx::formatNumber(songLength / 1000) +
                                 separator + "Section: " + std::to_string(curSection) + separator +
                                 "Beat: " + std::to_string(curBeat) + separator + "Step: " + std::to_string(curStep)));
    // The base class runs last, after the clock has moved.
    MusicBeatSubstate::update(elapsed);
}

void EditorPlayState::stepHit() {
    flixel::FlxSound* track = ChartingState::music();
    if (PlayState::chartField("needsVoices").truthy() && track && track->get_time() >= -prefs().noteOffset) {
        // Each track is compared with the clock; one of them out by more than 20 ms of real time,
        // 40 ms of song time at rate 2, resyncs all. Voices of length 0 are left out, or a missing
        // one would force a resync on each step.
        const double target = Conductor::songPosition - Conductor::offset;
        const double tolerance = 20 * playbackRate;
        if (outOfStep(*track, target, tolerance) ||
            (vocals->get_length() > 0 && outOfStep(*vocals, target, tolerance)) ||
            (opponentVocals->get_length() > 0 && outOfStep(*opponentVocals, target, tolerance)))
            resyncVocals();
    }
    MusicBeatSubstate::stepHit();
    lastStepHit = curStep;
}

void EditorPlayState::resyncVocals() {
    // The timer means the music has ended and the state is waiting to close; play() would start
    // the track again.
    if (finishTimer) return;
    flixel::FlxSound* track = ChartingState::music();
    if (!track) return;
    track->play();
    track->set_pitch(playbackRate);
    // The music leads: the clock takes its time, and the voices are then set to the clock.
    Conductor::songPosition = track->get_time();
    for (flixel::FlxSound* voice : {vocals.get(), opponentVocals.get()})
        if (Conductor::songPosition <= voice->get_length()) {
            voice->set_time(Conductor::songPosition);
            voice->set_pitch(playbackRate);
        }
    vocals->play();
    opponentVocals->play();
}

void EditorPlayState::beatHit() {
    // A beat already handled does nothing, so the sort runs once per beat.
    if (lastBeatHit >= curBeat) return;
    // Members draw in list order, so sorting by y decides which note lies over which; the
    // direction flips with the scroll.
    notes->sort([](int order, Note* a, Note* b) { return flixel::FlxSort::byY(order, a, b); },
                prefs().downScroll ? flixel::FlxSort::ASCENDING : flixel::FlxSort::DESCENDING);
    MusicBeatSubstate::beatHit();
    lastBeatHit = curBeat;
}

// A section index outside the chart, or a section without changeBPM, leaves the tempo as it is. A
// change is set before the base class's hook runs.
void EditorPlayState::sectionHit() {
    const auto* sections = PlayState::SONG ? PlayState::SONG->get("notes").as<hx::Array>() : nullptr;
    const auto* section =
        sections && curSection >= 0 && curSection < sections->get_length() ? sections->get(curSection).as<hx::Anon>()
                                                                            : nullptr;
    if (section && section->get("changeBPM").truthy()) Conductor::set_bpm(section->get("bpm").asFloat());
    MusicBeatSubstate::sectionHit();
}

// Played without looping so that the track can complete and reach finishSong. It starts from 0, so
// the position is set after playMusic.
void EditorPlayState::startSong() {
    startingSong = false;
    FlxG::sound->playMusic(hx::Dynamic(inst->sound()), 1, false);
    flixel::FlxSound& track = *ChartingState::music();
    track.set_time(startPos);
    track.set_pitch(playbackRate);
    // The music belongs to the sound front end and can outlive this state, hence the weak
    // reference.
    track.onComplete = [self = hx::Weak<EditorPlayState>(this)] {
        if (EditorPlayState* state = self.get()) state->finishSong();
    };
    for (flixel::FlxSound* voice : {vocals.get(), opponentVocals.get()}) {
        voice->set_volume(1);
        voice->set_time(startPos);
        voice->play();
    }
    songLength = track.get_length();
}

void EditorPlayState::finishSong() {
    // A positive note offset has the notes still running when the music ends, so the closing waits
    // that long: 150 ms becomes a timer of 0.15 s.
    if (prefs().noteOffset <= 0) {
        endSong();
        return;
    }
    finishTimer = hx::make<flixel::FlxTimer>();
    finishTimer->start(prefs().noteOffset / 1000.0, [self = hx::Weak<EditorPlayState>(this)](flixel::FlxTimer*) {
        if (EditorPlayState* state = self.get()) state->endSong();
    });
}

void EditorPlayState::endSong() {
    // The back key, the track's end and the timer all lead here; the flag lets the first one close
    // and turns the others away.
    if (closing_) return;
    closing_ = true;
    for (flixel::FlxSound* voice : {vocals.get(), opponentVocals.get()}) {
        voice->pause();
        voice->destroy();
    }
    // Cancelled so that it cannot fire into a state already closing.
    if (finishTimer) {
        finishTimer->cancel();
        finishTimer->destroy();
        finishTimer = nullptr;
    }
    close();
}

} // namespace states::editors
