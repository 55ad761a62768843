// How a play stops: the song running out, the score save and the move on, death, the pause
// menu, leaving for an editor or straight for another song, and the freeze of everything under
// a paused sub-state.
#include "Misc.hpp"
#include "backend/BaseStage.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Difficulty.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Highscore.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "backend/WeekData.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/util/FlxSave.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "flixel/util/FlxTimerManager.hpp"
#include "hx/Anon.hpp"
#include "hx/Map.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "objects/Bar.hpp"
#include "objects/Character.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "states/LoadingState.hpp"
#include "states/PlayState.hpp"
#include "states/TitleState.hpp"

#include <cmath>
#include <iostream>

namespace states {

using backend::Conductor;
using flixel::FlxG;

namespace {

// A script hook vetoes the default step by answering Function_Stop; endSong and doDeathCheck both
// read their hook's answer through this test.
bool isStop(const hx::Dynamic& answer) {
    return answer == hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
}

// Null before the sound front end exists or while no music is loaded, so callers test the pointer.
// It is borrowed from FlxG::sound and is fetched afresh at each use instead of being kept.
flixel::FlxSound* music() {
    return FlxG::sound ? FlxG::sound->music.get() : nullptr;
}

// A null track is skipped, so a song with one vocal track or none can pass its references as they
// are.
void pauseTracks(const hx::Ref<flixel::FlxSound>& a, const hx::Ref<flixel::FlxSound>& b) {
    for (flixel::FlxSound* track : {music(), a.get(), b.get()})
        if (track) track->pause();
}

// Leaves the menus and returns to the build's own presence.
void resetPresence() {
    backend::DiscordClient::resetClientID();
    backend::DiscordClient::set_clientID(backend::DiscordClient::_defaultID);
}

void playMenuMusic() {
    if (FlxG::sound) FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music("freakyMenu")));
}

// A new instance of a class another part of the game registers; null while it is not there.
template <class T> hx::Ref<T> constructLater(const char* name, hx::Args args = {}) {
    // The class is looked up by its registered name while the game runs, so this code needs no
    // header for it. Callers must expect null and choose their own fallback.
    hx::Class* cls = hx::Class::resolve(name);
    if (!cls) return nullptr;
    // Held while converting: the made object's only reference is this value.
    const hx::Dynamic made = cls->construct(args);
    return hx::Ref<T>(made.as<T>());
}

// Freezes or wakes the global timers and tweens around a paused sub-state. Finished ones are left
// alone, because waking them would put completed work back among the running.
void setUnfinishedActive(bool active) {
    if (flixel::FlxTimer::globalManager)
        flixel::FlxTimer::globalManager->forEach([active](flixel::FlxTimer* t) {
            if (!t->finished) t->active = active;
        });
    if (flixel::FlxTween::globalManager)
        flixel::FlxTween::globalManager->forEach([active](flixel::FlxTween* t) {
            if (!t->get_finished()) t->set_active(active);
        });
}

} // namespace

// Falls back to the title screen when the named class can't be made, so callers can hand the
// result straight to switchState without a null test.
hx::Ref<flixel::FlxState> PlayState::laterState(const char* name, hx::Args args) {
    if (hx::Ref<flixel::FlxState> state = constructLater<flixel::FlxState>(name, args)) return state;
    std::cout << name << " is not in this build yet; going to the title screen" << std::endl;
    return hx::make<TitleState>();
}

// Silences the song and then runs endCallback, either before returning or from finishTimer. The
// music is only muted here, while the vocal tracks are muted and paused.
void PlayState::finishSong(bool ignoreNoteOffset) {
    updateTime = false;
    if (flixel::FlxSound* m = music()) m->set_volume(0);
    for (const auto& track : {vocals, opponentVocals})
        if (track) {
            track->set_volume(0);
            track->pause();
        }
    const double offset = backend::ClientPrefs::data->noteOffset;
    // A noteOffset of 250 ms starts a 0.25 second timer. Zero, a negative offset or
    // ignoreNoteOffset ends the song within this call, and an empty endCallback then does nothing.
    if (offset <= 0 || ignoreNoteOffset) {
        if (endCallback) endCallback();
        return;
    }
    // The timer holds only a weak link to the play state. If the state is gone when the timer
    // fires, get() gives null and nothing is called.
    const auto self = weakSelf();
    finishTimer = hx::make<flixel::FlxTimer>();
    finishTimer->start(offset / 1000, [self](flixel::FlxTimer*) {
        if (PlayState* state = self->get(); state && state->endCallback) state->endCallback();
    });
}

// Returns true when the move to the next state was made or is already under way. It returns false
// when the player dies from the final penalty, a script stops the ending, or the play goes back to
// the chart editor.
bool PlayState::endSong() {
    // Lower-cased so that the two unlocks match however the chart spells its title. Each flag is
    // written only while it is still unset.
    const hx::String song = chartField("song").toString().toLowerCase();
    if (song == "web-crasher" && !Misc::get_isWebCrashed()) Misc::set_isWebCrashed(true);
    if (song == "oneshot" && !Misc::get_isOneshotUnlocked()) Misc::set_isOneshotUnlocked(true);

    if (!startingSong) {
        // Only the player's own notes that were neither hit nor meant to be skipped.
        auto penalise = [this](const objects::Note* note) {
            // Notes due inside the last safeZoneOffset of the song are spared, since they could
            // still be hit. With a songLength of 60000 and an offset of 160, only notes before
            // 59840 cost health; at healthLoss 1, four of them take 0.2.
            if (note && note->mustPress && !note->wasGoodHit && !note->ignoreNote &&
                note->strumTime < songLength - Conductor::safeZoneOffset)
                set_health(health - 0.05 * healthLoss);
        };
        // The group can hold empty slots, which the lambda ignores. Notes that have not spawned
        // yet are charged below as well, so skipping ahead to the end doesn't avoid the loss.
        if (notes)
            for (flixel::FlxBasic* member : notes->members)
                penalise(static_cast<const objects::Note*>(member));
        for (const auto& note : unspawnNotes)
            penalise(note.get());
        // The penalties may have emptied the health bar. The game over has then already been
        // opened, so the score must not be saved nor the state switched.
        if (doDeathCheck()) return false;
    }

    // All of this is set before the scripts hear onEndSong, so it stays in force even when a
    // script stops the ending: pausing is off and endingSong is true while the script plays its
    // own finish.
    if (timeBar) timeBar->set_visible(false);
    if (timeTxt) timeTxt->visible = false;
    canPause = false;
    endingSong = true;
    camZooming = false;
    inCutscene = false;
    updateTime = false;
    deathCounter = 0;
    seenCutscene = false;

    const hx::Dynamic answer = callOnScripts("onEndSong", {}, true);
    if (isStop(answer)) return false;
    // A repeated call after the switch was requested stops here, which keeps the score from being
    // saved and the campaign totals from being raised twice.
    if (transitioning) return true;

    // A rating that is not a number is stored as 0, and the same cleaned value feeds calculateFC.
    const double rating = std::isnan(ratingPercent) ? 0 : ratingPercent;
    backend::Highscore::saveSongData(chartField("song").toString(), storyDifficulty, songScore, rating,
                                     backend::Highscore::calculateFC(songMisses, rating));
    set_playbackRate(1);

    // Reached after the score save. Returning here leaves transitioning unset.
    if (chartingMode) {
        openChartEditor();
        return false;
    }
    if (isStoryMode) {
        campaignScore += songScore;
        campaignMisses += songMisses;
        // The front entry is the song just played. A playlist of two songs keeps the second and
        // loads it below; a playlist of one becomes empty and finishes the run.
        if (!storyPlaylist.empty()) storyPlaylist.erase(storyPlaylist.begin());
        if (storyPlaylist.empty()) {
            finishStoryRun(true);
        } else {
            // The chart's file name is the song plus this difficulty suffix, while the folder is
            // the song alone. The path-formatted name below is used only for the log.
            const hx::String difficulty = backend::Paths::formatToSongPath(backend::Difficulty::getFilePath());
            const hx::String next = storyPlaylist.front();
            std::cout << "LOADING NEXT SONG" << std::endl;
            std::cout << (backend::Paths::formatToSongPath(next) + difficulty).view() << std::endl;
            flixel::FlxTransitionableState::skipNextTransIn = true;
            flixel::FlxTransitionableState::skipNextTransOut = true;
            prevCamFollow = camFollow;
            hx::Ref<backend::SongChart> chart;
            // Shown when the loader returns null without throwing; an exception replaces it with
            // its own message.
            std::string failure = "no chart";
            try {
                chart = backend::Song::loadFromJson(next + difficulty, next);
            } catch (const std::exception& e) {
                chart = nullptr;
                failure = e.what();
            }
            if (chart) {
                // SONG changes only after the chart has loaded, and before the next PlayState is
                // made. A failed load therefore leaves the old chart in place while the error is
                // shown.
                SONG = chart;
                if (flixel::FlxSound* m = music()) m->stop();
                FlxG::switchState(LoadingState::getNextState(hx::make<PlayState>()));
            } else {
                // Shown in red and logged; the run ends as an emptied playlist does, with nothing
                // saved for the week.
                addTextToDebug("Could not load the next song \"" + next + "\": " + firstLine(failure),
                               flixel::FlxColor::RED);
                // Emptied so that no remaining song of the broken run is left queued when the menu
                // opens.
                storyPlaylist.clear();
                finishStoryRun(false);
            }
        }
    } else {
        backend::Mods::loadTopMod();
        resetPresence();
        FlxG::switchState(laterState("states.FreeplayState"));
        playMenuMusic();
        changedDifficulty = false;
    }
    // Set by the story and freeplay paths alike, once their switch has been requested; it is what
    // the early return above tests.
    transitioning = true;
    return true;
}

// Requests the menu first and then does the saving: switchState does not end this method, so the
// lines after it still run. With saveWeek false only the mod, music, presence and menu are
// handled.
void PlayState::finishStoryRun(bool saveWeek) {
    backend::Mods::loadTopMod();
    playMenuMusic();
    resetPresence();
    MusicBeatState::switchState(laterState("states.MainQUIB"));
    const bool practice = backend::ClientPrefs::getGameplaySetting("practice").asBool();
    // Runs made in practice mode or with botPlay on leave the week's score and its completed mark
    // untouched.
    if (saveWeek && !practice && !backend::ClientPrefs::data->botPlay) {
        const auto& weeks = backend::WeekData::weeksList;
        hx::Class* story = hx::Class::resolve("states.StoryMenuState");
        // The map is a static field of a class found by name. It is shared, not copied, so the
        // entry set below is also in the value written to the save.
        hx::Dynamic completed = story ? story->getField("weekCompleted", true) : hx::Dynamic();
        if (auto* map = completed.as<hx::StringMap>();
            map && storyWeek >= 0 && static_cast<size_t>(storyWeek) < weeks.size())
            map->set(weeks[static_cast<size_t>(storyWeek)].str(), hx::Dynamic(true));
        // Stored even when storyWeek lies outside weeksList; that range test guards only the
        // completed mark.
        backend::Highscore::saveWeekScore(backend::WeekData::getWeekFileName(), campaignScore, storyDifficulty);
        if (FlxG::save && FlxG::save->data) {
            FlxG::save->data->set("weekCompleted", completed);
            FlxG::save->flush();
        }
    }
    changedDifficulty = false;
}

// Drops everything still to come: living notes, notes not yet spawned and chart events. Afterwards
// nothing is left to spawn or fire.
void PlayState::KillNotes() {
    if (notes) {
        {
            // All leave in one pass; the group does not shrink until then.
            const RemovalHold hold(*this);
            // Walking by index works because the hold keeps the group's size fixed; without it
            // each invalidated note would shift the next one into the slot just passed.
            for (size_t i = 0; i < notes->members.size(); ++i) {
                hx::Ref<objects::Note> note(notes->memberAt(i));
                if (!note) continue;
                note->active = false;
                note->visible = false;
                invalidateNote(note);
            }
        }
        notes->clear(); // the empty slots
    }
    unspawnNotes.clear();
    eventNotes.clear();
}

// Starts the game over at most once and returns true only from the call that does so. With
// instakillOnMiss on and skipHealthCheck true, a player at health 1.2 dies; with skipHealthCheck
// false the same player lives until health reaches 0. Practice mode blocks both.
bool PlayState::doDeathCheck(bool skipHealthCheck) {
    if (!(((skipHealthCheck && instakillOnMiss) || health <= 0) && !practiceMode && !isDead)) return false;
    // A stop leaves health and isDead as they are, so update asks the scripts again on the next
    // frame for as long as health stays at or below 0.
    if (isStop(callOnScripts("onGameOver", {}, true))) return false;
    FlxG::animationTimeScale = 1;
    if (boyfriend) boyfriend->stunned = true;
    ++deathCounter;
    // Must be set before openSubState, which halts tracks, timers and videos only for a paused
    // play.
    paused = true;
    for (flixel::FlxSound* track : {vocals.get(), opponentVocals.get(), music()})
        if (track) track->stop();
    persistentUpdate = false;
    persistentDraw = false;
    // Emptied before the game over sub-state is made; done later, this would also throw out
    // whatever its constructor had started. The two modchart maps are cleared with the managers,
    // so they don't list entries that no longer run.
    if (flixel::FlxTimer::globalManager) flixel::FlxTimer::globalManager->clear();
    if (flixel::FlxTween::globalManager) flixel::FlxTween::globalManager->clear();
    modchartTimers->clear();
    modchartTweens->clear();
    if (auto gameOver = constructLater<flixel::FlxSubState>("substates.GameOverSubstate")) openSubState(gameOver);
    // Blocks the check that update makes each frame from opening a second game over.
    isDead = true;
    return true;
}

// The play is still drawn behind the menu but no longer updated. Setting paused comes before
// openSubState, which freezes timers, tweens and videos only when it sees that flag.
void PlayState::openPauseMenu() {
    FlxG::camera->set_followLerp(0);
    persistentUpdate = false;
    persistentDraw = true;
    paused = true;
    if (music()) pauseTracks(vocals, opponentVocals);
    if (!cpuControlled && playerStrums)
        playerStrums->forEach([](objects::StrumNote* strum) {
            // A receptor may have no current animation. One caught in a pressed or hit pose goes
            // back to "static", since it would otherwise stay lit behind the menu.
            const auto& current = strum->animation->get_curAnim();
            if (current && current->name != "static") {
                strum->playAnim("static");
                strum->resetAnim = 0;
            }
        });
    if (auto pause = constructLater<flixel::FlxSubState>("substates.PauseSubState")) openSubState(pause);
}

// Used when a charting play ends. The switch goes through laterState, so a build without the
// editor lands on the title screen.
void PlayState::openChartEditor() {
    FlxG::camera->set_followLerp(0);
    persistentUpdate = false;
    paused = true;
    if (flixel::FlxSound* m = music()) m->stop();
    // endSong tests this flag and comes back to the editor instead of moving on to a menu or the
    // next song.
    chartingMode = true;
    backend::DiscordClient::changePresence("Chart Editor", nullptr, nullptr, true);
    backend::DiscordClient::resetClientID();
    MusicBeatState::switchState(laterState("states.editors.ChartingState"));
}

void PlayState::openCharacterEditor() {
    FlxG::camera->set_followLerp(0);
    persistentUpdate = false;
    paused = true;
    if (flixel::FlxSound* m = music()) m->stop();
    backend::DiscordClient::resetClientID();
    // The editor's constructor arguments: the chart's opponent name and true.
    const hx::Dynamic args[] = {chartField("player2"), hx::Dynamic(true)};
    MusicBeatState::switchState(laterState("states.editors.CharacterEditorState", args));
}

// Code stages hear of the sub-state first, then a paused play is frozen, then the base class opens
// it. The reference is moved only in the last step, because the stages still need it before that.
void PlayState::openSubState(hx::Ref<flixel::FlxSubState> subState) {
    stagesFunc([&](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<backend::BaseStage*>(&stage)) code->openSubState(subState);
    });
    if (paused) {
        if (music()) pauseTracks(vocals, opponentVocals);
        setUnfinishedActive(false);
        pauseVideos();
    }
    MusicBeatState::openSubState(std::move(subState));
}

// Undoes openSubState in reverse: the base closes first, then the stages are told. A sub-state
// that opened without pausing froze nothing, so the method returns before the resume steps.
void PlayState::closeSubState() {
    MusicBeatState::closeSubState();
    stagesFunc([](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<backend::BaseStage*>(&stage)) code->closeSubState();
    });
    if (!paused) return;
    // During the countdown the song has not started, so there is no position to bring the vocals
    // back to.
    if (music() && !startingSong) resyncVocals();
    setUnfinishedActive(true);
    resumeVideos();
    // Cleared before onResume, so scripts that read the flag in that hook find the play running
    // again.
    paused = false;
    callOnScripts("onResume");
}

// Jumps straight to another song, using one name for both folder and chart. SONG and isStoryMode
// change only after a successful load, so a failure leaves the current play intact.
void PlayState::loadAmongUs(const hx::String& name) {
    hx::Ref<backend::SongChart> chart;
    try {
        chart = backend::Song::loadFromJson(name, name);
    } catch (const std::exception& e) {
        // Shown in red and logged; the song being played goes on.
        addTextToDebug("Could not load the song \"" + name + "\": " + firstLine(e.what()), flixel::FlxColor::RED);
        return;
    }
    SONG = chart;
    // The new song counts as a single one: when it ends, endSong takes the freeplay path and
    // leaves the story playlist alone.
    isStoryMode = false;
    FlxG::switchState(hx::make<PlayState>());
}

} // namespace states
