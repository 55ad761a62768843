// What a hit or a miss does: sounds, sing, miss and cheer animations, receptors, vocals, combo,
// health, penalties, splashes and the script hooks; and the opponent playing its notes.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxRandom.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Map.hpp"
#include "hx/StringTools.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "objects/Character.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "states/PlayState.hpp"

#include <algorithm>
#include <cmath>

namespace states {

using backend::Conductor;
using flixel::FlxG;
using objects::Note;

namespace {

// Upper limit that goodNoteHit clamps the combo to, so a hit at 9999 leaves it at 9999.
constexpr int comboCap = 9999;
constexpr double heyTime = 0.6;

// A character without an offsets map has no animations by this test. The hit paths ask it before
// raising specialAnim, so the flag is not set for an animation the character lacks.
bool hasAnim(const objects::Character& character, const char* name) {
    return character.animOffsets && character.animOffsets->exists(name);
}

// The lane is clamped to the last name, so with four names lane 6 picks index 3. The empty list
// has to be handled first, because size() - 1 would wrap around on it.
hx::String laneAnim(const std::vector<hx::String>& sing, double lane) {
    if (sing.empty()) return "";
    const double index = std::min(static_cast<double>(sing.size() - 1), lane);
    return sing[static_cast<size_t>(std::trunc(std::abs(index)))];
}

// The light time of an auto-played or opponent receptor, in seconds.
double lightTime(double playbackRate) {
    // A step of 120 ms gives 120 * 1.25 / 1000 = 0.15 s, and 0.075 s at a playback rate of 2.
    return Conductor::stepCrochet * 1.25 / 1000 / playbackRate;
}

// Any one of these three answers from Lua keeps noteHook from going on to the HScript side.
bool isHScriptStop(const hx::Dynamic& answer) {
    using kavrolua::LuaUtils;
    return answer == hx::Dynamic(LuaUtils::Function_Stop) || answer == hx::Dynamic(LuaUtils::Function_StopHScript) ||
           answer == hx::Dynamic(LuaUtils::Function_StopAll);
}

// Null comes back when the chart has no notes array or curSection is outside it, so callers test
// the pointer before reading a field.
hx::Anon* currentSection(int curSection) {
    auto* sections = PlayState::chartField("notes").as<hx::Array>();
    if (!sections || curSection < 0 || curSection >= sections->get_length()) return nullptr;
    return sections->items[static_cast<size_t>(curSection)].as<hx::Anon>();
}

// Takes a hold piece out of play: canBeHit and tooLate each make it fail the hold test in
// keysCheck, and missed makes noteMissCommon return early for it when guitarHeroSustains is on.
void markMissed(Note& piece) {
    piece.missed = true;
    piece.canBeHit = false;
    piece.ignoreNote = true;
    piece.tooLate = true;
}

} // namespace

// Lua goes first and gets plain values; HScript then gets the note itself, unless Lua's answer
// stops it. The answer is not passed back, so stopping a "Pre" hook does not cancel the hit that
// called it.
void PlayState::noteHook(const hx::String& name, Note& note, const hx::Dynamic& lane) {
    const hx::Dynamic luaArgs[] = {hx::Dynamic(noteIndex(note)), lane, hx::Dynamic(note.noteType),
                                   hx::Dynamic(note.isSustainNote)};
    const hx::Dynamic answer = callOnLuas(name, luaArgs);
    if (isHScriptStop(answer)) return;
    const hx::Dynamic hscriptArgs[] = {hx::Dynamic(&note)};
    callOnHScript(name, hscriptArgs);
}

void PlayState::goodNoteHit(hx::Ref<Note> note) {
    if (!note || note->wasGoodHit || (cpuControlled && note->ignoreNote)) return;
    const bool isSus = note->isSustainNote;
    const hx::Dynamic lane(static_cast<int>(std::round(std::abs(static_cast<double>(note->noteData)))));
    noteHook("goodNoteHitPre", *note, lane);
    // Set after the Pre hook, whose scripts still see false, and before everything else, so a
    // repeated call for this note returns at the top. With guitarHeroSustains, keysCheck also
    // reads this flag on the parent to decide whether hold pieces may be hit.
    note->wasGoodHit = true;

    const auto& prefs = *backend::ClientPrefs::data;
    if (prefs.hitsoundVolume > 0 && !note->hitsoundDisabled)
        FlxG::sound->play(hx::Dynamic(backend::Paths::sound(note->hitsound)), prefs.hitsoundVolume);

    // Such a note takes the whole miss path through noteMiss and returns, so it gives no score,
    // combo, health gain or receptor light.
    if (note->hitCausesMiss) {
        if (!note->noMissAnimation && note->noteType == "Hurt Note" && boyfriend && hasAnim(*boyfriend, "hurt")) {
            boyfriend->playAnim("hurt", true);
            boyfriend->specialAnim = true;
        }
        noteMiss(note);
        if (!(note->noteSplashData && note->noteSplashData->disabled) && !isSus) spawnNoteSplashOnNote(note);
        // The note is removed only after the splash has been set up from it. Hold pieces are not
        // removed here.
        if (!isSus) invalidateNote(note);
        return;
    }

    if (!note->noAnimation) {
        const hx::String anim = laneAnim(singAnimations, note->noteData);
        objects::Character* singer = note->gfNote ? gf.get() : boyfriend.get();
        const char* check = note->gfNote ? "cheer" : "hey";
        if (singer) {
            // The sing animation starts first even for a "Hey!" note; the cheer below then
            // replaces it if the singer has one.
            singer->playAnim(anim + note->animSuffix, true);
            singer->holdTimer = 0;
            if (note->noteType == "Hey!" && hasAnim(*singer, check)) {
                singer->playAnim(check, true);
                singer->specialAnim = true;
                singer->heyTimer = heyTime;
            }
        }
    }

    const int strum = static_cast<int>(std::trunc(std::abs(static_cast<double>(note->noteData))));
    // A human press lights the receptor without a timer, since keyReleased puts it back to
    // "static". Under cpuControlled keyReleased returns at once, so the light needs a time limit
    // instead.
    if (!cpuControlled) {
        if (strum < playerStrums->get_length())
            if (objects::StrumNote* spr = playerStrums->memberAt(static_cast<size_t>(strum))) spr->playAnim("confirm", true);
    } else {
        strumPlayAnim(false, strum, lightTime(playbackRate));
    }
    // Undoes the muting that noteMissCommon leaves behind after a miss.
    if (vocals) vocals->set_volume(1);

    if (!isSus) {
        combo = std::min(combo + 1, comboCap);
        popUpScore(note);
    }
    // Hold pieces add health but no combo or score, and with guitarHeroSustains not even health. A
    // hitHealth of 0.02 with a healthGain of 1.5 adds 0.03.
    if (!(guitarHeroSustains && isSus)) set_health(health + note->hitHealth * healthGain);
    // Runs before invalidateNote, so scripts are told about the note before it is taken out.
    noteHook("goodNoteHit", *note, lane);
    if (!isSus) invalidateNote(note);
}

void PlayState::opponentNoteHit(hx::Ref<Note> note) {
    if (!note) return;
    const hx::Dynamic lane(std::abs(static_cast<double>(note->noteData)));
    noteHook("opponentNoteHitPre", *note, lane);
    if (songName != starterSong) camZooming = true;

    // Unlike in goodNoteHit, the cheer replaces the sing animation and plays even when noAnimation
    // is set. If dad has no "hey", the note falls through to the normal sing branch.
    if (note->noteType == "Hey!" && dad && hasAnim(*dad, "hey")) {
        dad->playAnim("hey", true);
        dad->specialAnim = true;
        dad->heyTimer = heyTime;
    } else if (!note->noAnimation) {
        hx::String suffix = note->animSuffix;
        // The section's "-alt" replaces the note's own suffix rather than adding to it, and does
        // not apply in a gfSection.
        if (hx::Anon* section = currentSection(curSection);
            section && section->get("altAnim").asBool() && !section->get("gfSection").asBool())
            suffix = "-alt";
        objects::Character* singer = note->gfNote ? gf.get() : dad.get();
        if (singer) {
            singer->playAnim(laneAnim(singAnimations, note->noteData) + suffix, true);
            singer->holdTimer = 0;
        }
    }
    // With a separate opponent track of some length, the player's vocals are left as they are, so
    // an opponent note does not undo the muting of a player's miss.
    if (vocals && (!opponentVocals || opponentVocals->get_length() <= 0)) vocals->set_volume(1);
    strumPlayAnim(true, static_cast<int>(std::trunc(std::abs(static_cast<double>(note->noteData)))),
                  lightTime(playbackRate));
    note->hitByOpponent = true;
    noteHook("opponentNoteHit", *note, lane);
    if (!note->isSustainNote) invalidateNote(note);
}

void PlayState::noteMiss(hx::Ref<Note> daNote) {
    if (!daNote) return;
    // Taken out after the walk: removing splices the group.
    std::vector<hx::Ref<Note>> duplicates;
    notes->forEachAlive([&](Note* n) {
        // Notes of the same lane and kind less than 1 ms apart count as one: 1000 and 1000.4
        // match, 1000 and 1001 do not. A head never matches a hold piece.
        if (n != daNote.get() && daNote->mustPress && n->noteData == daNote->noteData &&
            n->isSustainNote == daNote->isSustainNote && std::abs(daNote->strumTime - n->strumTime) < 1)
            duplicates.emplace_back(n);
    });
    for (const hx::Ref<Note>& n : duplicates)
        invalidateNote(n);
    // The duplicates were removed without coming through here, so a stack of notes costs a single
    // penalty.
    noteMissCommon(daNote->noteData, daNote);
    noteHook("noteMiss", *daNote, hx::Dynamic(daNote->noteData));
}

// Shared penalty for a missed note and for a press that hit nothing, which passes no note and has
// a base loss of 0.05. The early returns below skip the entire penalty, including the combo reset.
void PlayState::noteMissCommon(int direction, hx::Ref<Note> note) {
    double loss = note ? note->missHealth : 0.05;
    // A missed head pays for its whole hold at once: a missHealth of 0.05 with four tail pieces
    // costs 0.05 * 5 = 0.25. The pieces are marked missed, so their own misses later return
    // without a second charge.
    if (note && guitarHeroSustains && !note->parent) {
        if (note->missed) return;
        if (note->tail.peek() && note->tail->get_length() > 0) {
            note->set_alpha(0.35);
            for (const hx::Dynamic& item : note->tail->items)
                if (auto* piece = item.as<Note>()) {
                    piece->set_alpha(0.35);
                    markMissed(*piece);
                }
            note->missed = true;
            note->canBeHit = false;
            loss *= note->tail->get_length() + 1;
        }
    }
    // When a hold breaks after its head was hit, the first piece missed pays and the other pieces
    // are marked, so they cost nothing more.
    if (note && guitarHeroSustains && note->parent && note->isSustainNote) {
        if (note->missed) return;
        Note* parent = note->parent.get();
        if (parent->wasGoodHit && parent->tail.peek() && parent->tail->get_length() > 0)
            for (const hx::Dynamic& item : parent->tail->items)
                if (auto* piece = item.as<Note>(); piece && piece != note.get()) markMissed(*piece);
    }
    if (instakillOnMiss) {
        if (vocals) vocals->set_volume(0);
        if (opponentVocals) opponentVocals->set_volume(0);
        doDeathCheck(true);
    }
    // Saved because the "sad" reaction below needs the combo that was lost: losing 6 triggers it,
    // losing 5 does not.
    const int lastCombo = combo;
    combo = 0;
    set_health(health - loss * healthLoss);
    if (!practiceMode) songScore -= 10;
    // Misses stop counting once the song is ending, while totalPlayed still goes up.
    if (!endingSong) ++songMisses;
    ++totalPlayed;
    RecalculateRating(true);

    objects::Character* character = boyfriend.get();
    hx::Anon* section = currentSection(curSection);
    // The section test needs no note, so a stray press in a gfSection also makes gf play the miss.
    if ((note && note->gfNote) || (section && section->get("gfSection").asBool())) character = gf.get();
    if (character && (!note || !note->noMissAnimation) && character->hasMissAnimations) {
        const hx::String suffix = note ? note->animSuffix : hx::String("");
        character->playAnim(laneAnim(singAnimations, direction) + "miss" + suffix, true);
        if (character != gf.get() && lastCombo > 5 && gf && hasAnim(*gf, "sad")) {
            gf->playAnim("sad");
            gf->specialAnim = true;
        }
    }
    if (vocals) vocals->set_volume(0);
}

// Costs nothing when ghost tapping is on. Otherwise it adds one of missnote1 to missnote3 at a
// random low volume to the common penalty.
void PlayState::noteMissPress(int direction) {
    if (backend::ClientPrefs::data->ghostTapping) return;
    noteMissCommon(direction);
    const hx::String sound = "missnote" + std::to_string(FlxG::random->int_(1, 3));
    FlxG::sound->play(hx::Dynamic(backend::Paths::sound(sound)), FlxG::random->float_(0.1, 0.2));
    const hx::Dynamic args[] = {hx::Dynamic(direction)};
    callOnScripts("noteMissPress", args);
}

void PlayState::strumPlayAnim(bool isDad, int id, double time) {
    // This build's "gorblefake" never lights a receptor.
    if (chartField("song").toString().toLowerCase() == "gorblefake") return;
    const auto& row = isDad ? opponentStrums : playerStrums;
    // A lane outside the row is ignored, so callers may pass a note's lane unchecked.
    if (!row || id < 0 || id >= row->get_length()) return;
    if (objects::StrumNote* spr = row->memberAt(static_cast<size_t>(id))) {
        spr->playAnim("confirm", true);
        spr->resetAnim = time;
    }
}

void PlayState::spawnNoteSplashOnNote(hx::Ref<Note> note) {
    // The splash is placed at the receptor, not at the note, so the lane must exist in the
    // player's row.
    if (!note || !playerStrums || note->noteData < 0 || note->noteData >= playerStrums->get_length()) return;
    if (objects::StrumNote* strum = playerStrums->memberAt(static_cast<size_t>(note->noteData)))
        spawnNoteSplash(strum->x, strum->y, note->noteData, note);
}

void PlayState::spawnNoteSplash(double x, double y, int data, hx::Ref<Note> note) {
    if (!grpNoteSplashes) return;
    // In this mode a new splash is appended directly, without looking for an old one to reuse.
    if (appendsInBurst(burst_.splashesAppend)) {
        auto splash = hx::make<objects::NoteSplash>();
        grpNoteSplashes->addFresh(splash);
        splash->setupNoteSplash(x, y, data, note);
        return;
    }
    // If the member list grew, recycle found nothing to reuse. That is remembered in burst_, so
    // that following splashes can take the append path above.
    const size_t before = grpNoteSplashes->members.size();
    hx::Ref<objects::NoteSplash> splash = grpNoteSplashes->recycle<objects::NoteSplash>();
    if (grpNoteSplashes->members.size() > before) burst_.splashesAppend = appendsInBurst(true);
    splash->setupNoteSplash(x, y, data, note);
    grpNoteSplashes->add(splash);
}

} // namespace states
