// The countdown, the start of the song, the song clock against the three tracks, and the two
// setters that rescale notes when the rate or the scroll speed changes.
#include "backend/BaseStage.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Anon.hpp"
#include "hx/Sys.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "objects/Bar.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "states/EventNote.hpp"
#include "states/PlayState.hpp"

#include <algorithm>
#include <string>

namespace states {

using backend::prefs;
using backend::Conductor;
using flixel::FlxG;
using flixel::FlxTween;
using objects::Note;

namespace {

// The key the music was looked up under, for the modder to see where it should be.
hx::String silentSongFile(const hx::String& song) {
    // The path is put together for the message alone; the sound itself is not looked up here.
    return hx::String("songs/") + backend::Paths::formatToSongPath(song) + "/Inst." + backend::Paths::SOUND_EXT;
}

// Wraps the target value in a one-field object, the form in which FlxTween takes the properties it
// is to move.
hx::Dynamic alphaTo(double alpha) {
    return hx::Dynamic(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"alpha", alpha}}));
}

flixel::TweenOptions eased(flixel::EaseFunction ease) {
    flixel::TweenOptions options;
    options.ease = ease;
    return options;
}

} // namespace

// False comes back just for a repeated call, which still tells the scripts. When a script answers
// Function_Stop the result is true, but startedCountdown stays false, so a later call can try
// again.
bool PlayState::startCountdown() {
    if (startedCountdown) {
        callOnScripts("onStartCountdown");
        return false;
    }
    seenCutscene = true;
    inCutscene = false;
    if (callOnScripts("onStartCountdown", {}, true) == hx::Dynamic(kavrolua::LuaUtils::Function_Stop)) return true;
    // Decided ahead of the two generate calls, because a start without countdown ticks leaves no
    // time for an arrow intro.
    if (skipCountdown || startOnTime > 0) skipArrowStartTween = true;
    generateStaticArrows(0);
    generateStaticArrows(1);
    // The index is joined to the name, so the third player arrow's x goes out as
    // defaultPlayerStrumX2. This has to follow generateStaticArrows, or there would be no arrow
    // positions to hand out.
    auto publish = [this](flixel::FlxTypedGroup<objects::StrumNote>& row, const char* xName, const char* yName) {
        for (size_t i = 0; i < row.members.size(); ++i) {
            const std::string index = std::to_string(i);
            setOnScripts(hx::String(std::string(xName) + index), hx::Dynamic(row.memberAt(i)->x));
            setOnScripts(hx::String(std::string(yName) + index), hx::Dynamic(row.memberAt(i)->y));
        }
    };
    publish(*playerStrums, "defaultPlayerStrumX", "defaultPlayerStrumY");
    publish(*opponentStrums, "defaultOpponentStrumX", "defaultOpponentStrumY");
    startedCountdown = true;
    // Five beats of lead-in, matching the five loops of the timer below: with a crochet of 500 the
    // clock starts at -2500. The two branches that skip the countdown replace this value through
    // setSongTime.
    Conductor::songPosition = -5 * Conductor::crochet;
    setOnScripts("startedCountdown", hx::Dynamic(true));
    callOnScripts("onCountdownStarted");
    countdownCounter_ = 0;
    if (startOnTime > 0) {
        // A start at 10000 drops the notes timed before 10350 and sets the clock to 9650. For a
        // start below 350 the difference is negative and setSongTime raises it to 0.
        clearNotesBefore(startOnTime);
        setSongTime(startOnTime - 350);
    } else if (skipCountdown) {
        setSongTime(0);
    } else {
        moveCameraSection();
        // Weak: the global timer may outlive this state.
        const auto self = weakSelf();
        startTimer = hx::make<flixel::FlxTimer>();
        // The timer counts real seconds while the crochet is song milliseconds, hence both
        // divisions: 500 at rate 2 gives a tick every 0.25 seconds.
        startTimer->start(
            Conductor::crochet / 1000 / playbackRate,
            [self](flixel::FlxTimer* timer) {
                if (PlayState* state = self->get()) state->countdownTick(*timer);
            },
            5);
    }
    return true;
}

// The timer runs this five times, with the counter going from 0 to 4. Stages and scripts are told
// the number before it is raised, so the first tick reports 0.
void PlayState::countdownTick(flixel::FlxTimer& timer) {
    characterBopper(timer.get_loopsLeft());
    static const char* const sounds[] = {"intro3", "intro2", "intro1", "introGo"};
    const int counter = countdownCounter_;
    // The enum value is capped at 4, and the sound table is read just below 4, since it has four
    // entries.
    const auto tick = static_cast<backend::Countdown>(std::min(counter, 4));
    if (counter < 4)
        FlxG::sound->play(hx::Dynamic(backend::Paths::sound(hx::String(sounds[counter]) + introSoundsSuffix)), 0.6);
    notes->forEachAlive([](Note* note) {
        // The return skips this one note, so opponent notes keep their alpha while opponent strums
        // are turned off. With middle scroll, an opponent note whose multAlpha is 0.6 ends at
        // 0.21.
        if (!prefs().opponentStrums && !note->mustPress) return;
        note->copyAlpha = false;
        note->set_alpha(note->multAlpha);
        if (prefs().middleScroll && !note->mustPress) note->set_alpha(note->alpha * 0.35);
    });
    stagesFunc([&](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<backend::BaseStage*>(&stage)) code->countdownTick(tick, counter);
    });
    // Lua receives the bare number, whereas HScript receives the enum value first and the number
    // second.
    const hx::Dynamic luaArgs[] = {hx::Dynamic(counter)};
    callOnLuas("onCountdownTick", luaArgs);
    const hx::Dynamic hscriptArgs[] = {hx::toDynamic(tick), hx::Dynamic(counter)};
    callOnHScript("onCountdownTick", hscriptArgs);
    ++countdownCounter_;
}

// Shows an image centred on the HUD and fades it out over one beat. The sprite is destroyed when
// the fade ends, so a caller must not keep using the returned reference after that.
hx::Ref<flixel::FlxSprite> PlayState::createCountdownSprite(const hx::String& image, bool antialias) {
    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->loadGraphic(hx::Dynamic(backend::Paths::image(image)));
    sprite->set_cameras(hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(camHUD)}));
    sprite->scrollFactor->set(0, 0);
    sprite->updateHitbox();
    if (get_isPixelStage()) sprite->setGraphicSize(static_cast<int>(sprite->get_width() * daPixelZoom));
    sprite->setPosition((FlxG::width - sprite->get_width()) * 0.5, (FlxG::height - sprite->get_height()) * 0.5);
    sprite->antialiasing = antialias;
    // Taking the index of noteGroup puts the sprite just beneath the notes in drawing order.
    insert(indexOf(noteGroup.get()), sprite);
    const auto self = weakSelf();
    flixel::TweenOptions options = eased(flixel::FlxEase::cubeInOut);
    // The sprite is held strongly and the state weakly, so the sprite can still be destroyed if
    // the state has gone first.
    options.onComplete = [self, sprite](FlxTween*) {
        if (PlayState* state = self->get()) state->remove(sprite);
        sprite->destroy();
    };
    FlxTween::tween(hx::Dynamic(sprite), alphaTo(0), Conductor::crochet / 1000, options);
    return sprite;
}

// The names and the suffix must stay the same as those countdownTick builds, otherwise other
// sounds are loaded than the ones played. It therefore needs introSoundsSuffix to be set already.
void PlayState::cacheCountdown() {
    for (const char* name : {"intro3", "intro2", "intro1", "introGo"})
        backend::Paths::sound(hx::String(name) + introSoundsSuffix);
}

void PlayState::startSong() {
    startingSong = false;
    // Looping is off so that the track comes to an end and onComplete can lead to finishSong.
    FlxG::sound->playMusic(hx::Dynamic(inst->sound()), 1, false);
    auto& music = *FlxG::sound->music;
    music.set_pitch(playbackRate);
    const auto self = weakSelf();
    music.onComplete = [self] {
        if (PlayState* state = self->get()) state->finishSong();
    };
    vocals->play();
    opponentVocals->play();
    // For a start at 10000 the tracks play from 9500. setSongTime sets the tracks playing again,
    // so it has to come before the pause below, or a paused game would have sound.
    if (startOnTime > 0) setSongTime(startOnTime - 500);
    startOnTime = 0;
    if (paused) {
        music.pause();
        vocals->pause();
        opponentVocals->pause();
    }
    songLength = music.get_length();
    // Without a sound there is no usable track length, so the chart supplies one before songLength
    // goes to the scripts.
    silentSong_ = !inst->sound();
    if (silentSong_) {
        songLength = silentSongLength();
        hx::Sys::println(hx::String("Song music not found or unreadable: ") + silentSongFile(chartField("song").toString()) +
                         " (mod folder \"" + backend::Mods::currentModDirectory + "\"); the song plays without it");
    }
    FlxTween::tween(hx::Dynamic(timeBar), alphaTo(1), 0.5, eased(flixel::FlxEase::circOut));
    FlxTween::tween(hx::Dynamic(timeTxt), alphaTo(1), 0.5, eased(flixel::FlxEase::circOut));
    setOnScripts("songLength", hx::Dynamic(songLength));
    callOnScripts("onSongStart");
}

// Takes the latest time among waiting notes, spawned notes and events, then adds noteKillOffset so
// the last note can still pass. With a last note at 60000, a last event at 61000 and an offset of
// 350 the result is 61350; an empty chart gives the offset alone.
double PlayState::silentSongLength() const {
    double last = 0;
    for (const auto& note : unspawnNotes) last = std::max(last, note->strumTime);
    notes->forEach([&](flixel::FlxBasic* member) { last = std::max(last, static_cast<Note*>(member)->strumTime); });
    for (const auto& event : eventNotes) last = std::max(last, event->strumTime);
    return last + noteKillOffset;
}

// The music leads: its time becomes the song position, and the vocals are then moved to that
// position. Once finishTimer exists the song is on its way out and nothing is restarted.
void PlayState::resyncVocals() {
    if (finishTimer) return;
    vocals->pause();
    opponentVocals->pause();
    // A music that never loaded has no time to follow: the clock keeps its own.
    if (flixel::FlxSound* music = FlxG::sound->music.get(); music && music->get_length() > 0) {
        music->play();
        music->set_pitch(playbackRate);
        Conductor::songPosition = music->get_time();
    }
    for (flixel::FlxSound* track : {vocals.get(), opponentVocals.get()}) {
        // A track shorter than the current position is not moved, since the target lies past its
        // end.
        if (track->get_length() < Conductor::songPosition) continue;
        track->set_time(Conductor::songPosition);
        track->set_pitch(playbackRate);
    }
    vocals->play();
    opponentVocals->play();
}

void PlayState::setSongTime(double time) {
    // Callers may subtract a lead from their start time, so a negative value is expected and
    // becomes 0.
    time = std::max(time, 0.0);
    // Before the song starts (a late start skips the countdown) there may be no music yet.
    flixel::FlxSound* music = FlxG::sound->music.get();
    // The three tracks are stopped before any is moved, so none runs on while the others are being
    // set.
    if (music) music->pause();
    vocals->pause();
    opponentVocals->pause();
    if (music) {
        music->set_time(time);
        music->set_pitch(playbackRate);
        music->play();
    }
    // Each vocal track by its own length against the new time, as a resync does: a track must
    // not stay silent after a seek back into it.
    for (flixel::FlxSound* track : {vocals.get(), opponentVocals.get()}) {
        if (track->get_length() < time) continue;
        track->set_time(time);
        track->set_pitch(playbackRate);
    }
    vocals->play();
    opponentVocals->play();
    Conductor::songPosition = time;
}

// The margin of 350 counts in favour of dropping: with a time of 10000 a note at 10349 goes and
// one at 10350 stays. Waiting notes are destroyed here, while spawned ones are handed to
// invalidateNote.
void PlayState::clearNotesBefore(double time) {
    auto drop = [](Note& note) {
        note.active = false;
        note.visible = false;
        note.ignoreNote = true;
    };
    // Walking from the back keeps the indices still to be visited valid when an entry is erased.
    // The local reference keeps the note alive between the erase and destroy.
    for (size_t i = unspawnNotes.size(); i-- > 0;) {
        hx::Ref<Note> note = unspawnNotes[i];
        if (note->strumTime - 350 >= time) continue;
        drop(*note);
        note->kill();
        unspawnNotes.erase(unspawnNotes.begin() + static_cast<std::ptrdiff_t>(i));
        note->destroy();
    }
    for (size_t i = notes->members.size(); i-- > 0;) {
        hx::Ref<Note> note(notes->memberAt(i));
        if (!note || note->strumTime - 350 >= time) continue;
        drop(*note);
        invalidateNote(note);
    }
}

// The way on when a dialogue cannot be shown: startDialogue calls it so the song starts or ends
// regardless.
void PlayState::startAndEnd() {
    if (endingSong) endSong();
    else startCountdown();
}

// The ratio is old rate over new, so going from 1 to 2 resizes notes by 0.5. It must be worked out
// before playbackRate is overwritten, and the new rate must not be 0, as it is the divisor.
double PlayState::set_playbackRate(double value) {
    if (generatedMusic) {
        vocals->set_pitch(value);
        opponentVocals->set_pitch(value);
        if (FlxG::sound->music) FlxG::sound->music->set_pitch(value);
        const double ratio = playbackRate / value;
        if (ratio != 1) resizeNotes(ratio);
    }
    playbackRate = value;
    FlxG::animationTimeScale = value;
    // Frames at 60 per second become milliseconds, then scale with the rate so the window lasts
    // equally long in real time.
    Conductor::safeZoneOffset = prefs().safeFrames / 60 * 1000 * value;
    setOnScripts("playbackRate", hx::Dynamic(playbackRate));
    return playbackRate;
}

// Here the ratio is new over old, the reverse of the rate setter: from 2 to 3 the notes are
// resized by 1.5. The old speed has to be read before it is replaced.
double PlayState::set_songSpeed(double value) {
    if (generatedMusic) {
        const double ratio = value / songSpeed;
        if (ratio != 1) resizeNotes(ratio);
    }
    songSpeed = value;
    // Uses the speed just stored. At speed 2 and rate 1 the offset is 175; at speed 3.5 the
    // formula gives 100, and a stepCrochet of 125 would win as the lower bound.
    noteKillOffset = std::max(Conductor::stepCrochet, 350 / songSpeed * playbackRate);
    return value;
}

// Waiting notes are resized along with the spawned ones, otherwise notes spawned later would keep
// the old length.
void PlayState::resizeNotes(double ratio) {
    notes->forEach([ratio](Note* note) { note->resizeByRatio(ratio); });
    for (const auto& note : unspawnNotes)
        note->resizeByRatio(ratio);
}

} // namespace states
