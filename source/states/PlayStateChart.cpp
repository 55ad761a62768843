// The chart as working data: the three tracks, every note and sustain piece in time order, the
// queue of timed events with what they preload, and the two receptor rows.
#include "backend/BaseStage.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Anon.hpp"
#include "hx/Std.hpp"
#include "hx/StringTools.hpp"
#include "hx/Sys.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "objects/Character.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartingState.hpp"
#include "sys/FileSystem.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace states {

using backend::prefs;
using backend::ClientPrefs;
using backend::Conductor;
using flixel::FlxG;
using objects::Note;

namespace {

// Gives null when the value is absent or not an array, so callers use the result as their type
// test before looping.
hx::Array* listOf(const hx::Dynamic& v) {
    return v.as<hx::Array>();
}

// The chart editor's built-in note types by index, for charts that store numbers.
hx::String builtInNoteType(int index) {
    const auto& names = editors::ChartingState::noteTypeList;
    // An index outside the list gives a null string instead of reading past the end.
    return index >= 0 && index < static_cast<int>(names.size()) ? names[index] : hx::String();
}

// Builds the `{alpha: ...}` object that the tween call reads as its target values.
hx::Dynamic alphaTo(double alpha) {
    return hx::Dynamic(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"alpha", alpha}}));
}

} // namespace

// The player's track falls back to the song's shared voices when there is none for the suffix. The
// opponent's has no fallback: without a file of its own it stays unloaded, so shared voices never
// play twice.
void PlayState::loadVoices(const hx::String& song, const hx::String& playerSuffix, const hx::String& opponentSuffix,
                           flixel::FlxSound& player, flixel::FlxSound& opponent) {
    hx::Ref<openfl::Sound> voices = backend::Paths::voices(song, playerSuffix);
    if (!voices) voices = backend::Paths::voices(song);
    if (voices) player.loadEmbedded(hx::Dynamic(voices));
    if (auto theirs = backend::Paths::voices(song, opponentSuffix)) opponent.loadEmbedded(hx::Dynamic(theirs));
}

// Order matters here: the tempo and the instrumental have to be in place before any note is read,
// because the number of hold pieces depends on both.
void PlayState::generateSong(const hx::String&) {
    const hx::Anon& song = *SONG;
    set_songSpeed(song.get("speed").asFloat());
    songSpeedType = ClientPrefs::getGameplaySetting("scrolltype").toString();
    const double scrollSpeed = ClientPrefs::getGameplaySetting("scrollspeed").asFloat();
    // With a chart speed of 2 and a setting of 1.5, "multiplicative" gives 3 and "constant" gives
    // 1.5. Any other type keeps the chart's 2 set above.
    if (songSpeedType == "multiplicative") set_songSpeed(song.get("speed").asFloat() * scrollSpeed);
    else if (songSpeedType == "constant") set_songSpeed(scrollSpeed);
    // queueChartNote spaces hold pieces by Conductor::stepCrochet, so a tempo set later than this
    // would leave them at the previous song's spacing.
    Conductor::set_bpm(song.get("bpm").asFloat());
    const hx::String title = song.get("song").toString();
    curSong = title;

    // Both tracks exist even for a song without voices, so the pitch and list calls below need no
    // null checks.
    vocals = hx::make<flixel::FlxSound>();
    opponentVocals = hx::make<flixel::FlxSound>();
    if (song.get("needsVoices").asBool()) {
        // A character's own vocalsFile wins; a missing character or an empty name uses the
        // fallback suffix.
        auto postfix = [](const hx::Ref<objects::Character>& c, const char* fallback) {
            return c && !c->vocalsFile.isNull() && !c->vocalsFile.empty() ? c->vocalsFile : hx::String(fallback);
        };
        loadVoices(title, postfix(boyfriend, "Player"), postfix(dad, "Opponent"), *vocals, *opponentVocals);
    }
    vocals->set_pitch(playbackRate);
    opponentVocals->set_pitch(playbackRate);
    FlxG::sound->list->add(vocals);
    FlxG::sound->list->add(opponentVocals);
    // oneChartNote passes this track's length on as the limit for holds, so it is loaded before
    // the notes are read.
    inst = hx::make<flixel::FlxSound>();
    if (auto music = backend::Paths::inst(title)) inst->loadEmbedded(hx::Dynamic(music));
    FlxG::sound->list->add(inst);

    notes = hx::make<flixel::FlxTypedGroup<Note>>();
    noteGroup->add(notes);

    const hx::String eventsKey = songName + "/events";
    const hx::String modded = backend::Paths::modsJson(eventsKey);
    // Separate events are optional: a modded file or a stock one is enough to try loading them,
    // and they are queued ahead of the chart's own events.
    if ((!modded.empty() && sys::FileSystem::exists(modded)) || sys::FileSystem::exists(backend::Paths::json(eventsKey))) {
        // The groups are walked through a copy because makeEvent calls stages and scripts; a
        // change they make to the list cannot invalidate the loop. The inner list is fetched again
        // on each turn for the same reason.
        if (auto eventsChart = backend::Song::loadFromJson("events", songName))
            if (auto* groups = listOf(eventsChart->get("events")))
                for (const hx::Dynamic& group : std::vector<hx::Dynamic>(groups->items))
                    if (auto* g = group.as<hx::Array>(); g && listOf(g->get(1)))
                        for (int i = 0; i < listOf(g->get(1))->get_length(); ++i)
                            makeEvent(*g, i);
    }

    if (auto* sections = listOf(song.get("notes")))
        for (const hx::Dynamic& section : sections->items)
            if (auto* s = section.as<hx::Anon>(); s && listOf(s->get("sectionNotes")))
                for (const hx::Dynamic& entry : listOf(s->get("sectionNotes"))->items)
                    if (auto* e = entry.as<hx::Array>()) oneChartNote(*s, *e);

    if (auto* groups = listOf(song.get("events")))
        for (const hx::Dynamic& group : std::vector<hx::Dynamic>(groups->items))
            if (auto* g = group.as<hx::Array>(); g && listOf(g->get(1)))
                for (int i = 0; i < listOf(g->get(1))->get_length(); ++i)
                    makeEvent(*g, i);

    // Hold pieces are queued right behind their head, so the queue is not yet in time order: a
    // head at 1000 ms with pieces up to 1500 ms may be followed by a note at 1100 ms.
    sortQueueByTime(unspawnNotes);
    // beatHit and sectionHit test this flag before they sort the notes or move the camera, so it
    // is set only once the queue is complete.
    generatedMusic = true;
}

void PlayState::oneChartNote(const hx::Anon& section, const hx::Array& entry) {
    const double column = entry.get(1).asFloat();
    const bool mustHit = section.get("mustHitSection").asBool();
    // Columns 0 to 3 belong to the side the section is for, higher ones to the other side. Column
    // 5 in a section with mustHitSection set gives false, an opponent note.
    const bool side = column > 3 ? !mustHit : mustHit;
    // Only the section's own side can be sung by gf; columns from 4 up stay with the other side.
    const bool gfNote = section.get("gfSection").asBool() && column < 4;
    const hx::Ref<Note> head =
        queueChartNote(unspawnNotes, entry, side, gfNote, playbackRate, hx::Dynamic(), inst->get_length());
    // Keeps each note type once, however many notes use it.
    if (!noteTypes->contains(hx::Dynamic(head->noteType))) noteTypes->push(hx::Dynamic(head->noteType));
}

// Stable, so notes with equal times keep their queue order, and a head stays ahead of its first
// hold piece, which has the same time.
void PlayState::sortQueueByTime(std::deque<hx::Ref<Note>>& queue) {
    // Sorting the times beside their places, not the notes: each comparison through the notes
    // touches two of tens of thousands of scattered objects.
    struct Key {
        double time;
        size_t place;
    };
    std::vector<Key> keys;
    keys.reserve(queue.size());
    for (const hx::Ref<Note>& note : queue) keys.push_back({note->strumTime, keys.size()});
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    std::deque<hx::Ref<Note>> sorted;
    // Each place occurs exactly once among the keys, so no reference is moved out twice.
    for (const Key& key : keys) sorted.push_back(std::move(queue[key.place]));
    queue = std::move(sorted);
}

// Counts the whole steps in a hold, cut off where the music ends. With 125 ms steps, a 500 ms hold
// gives 4; if the music ends 300 ms after the note, it gives 2. A music length of 0 or less means
// no such limit.
int PlayState::sustainPieces(double time, double length, double stepCrochet, double musicLength) {
    if (!std::isfinite(time) || !std::isfinite(length) || !std::isfinite(stepCrochet) || stepCrochet <= 0) return 0;
    double steps = std::floor(length / stepCrochet);
    if (musicLength > 0) steps = std::min(steps, std::floor(std::max(musicLength - time, 0.0) / stepCrochet));
    // Clamped while still a double, since converting one beyond int's range is undefined. A
    // negative length ends up as 0.
    return static_cast<int>(std::clamp(steps, 0.0, static_cast<double>(MAX_SUSTAIN_PIECES)));
}

// Appends the head and then its hold pieces to the queue, each linked to the note queued just
// before it, and returns the head. The pieces are also listed in the head's tail. The caller sorts
// the queue afterwards.
hx::Ref<Note> PlayState::queueChartNote(std::deque<hx::Ref<Note>>& queue, const hx::Array& entry, bool mustPress,
                                        bool gfNote, double playbackRate, const hx::Dynamic& createdFrom,
                                        double musicLength) {
    const double time = entry.get(0).asFloat();
    // Columns of both sides fold onto four lanes: column 6 becomes lane 2.
    const int lane = static_cast<int>(std::trunc(std::fmod(entry.get(1).asFloat(), 4)));
    // Shifts a note to its side of the screen. At a width of 1280, player notes move by 640; with
    // middleScroll, opponent lanes 0 and 1 move by 310 and lanes 2 and 3 by 975.
    // generateStaticArrows uses the same opponent offsets, so change both together.
    auto place = [&](Note& note) {
        if (note.mustPress) {
            note.x += FlxG::width / 2.0;
        } else if (prefs().middleScroll) {
            note.x += 310;
            if (note.noteData > 1) note.x += FlxG::width / 2.0 + 25;
        }
    };

    hx::Ref<Note> previous = queue.empty() ? nullptr : queue.back();
    auto head = hx::make<Note>(time, lane, previous, false, false, createdFrom);
    head->mustPress = mustPress;
    head->sustainLength = entry.get(2).asFloat();
    head->gfNote = gfNote;
    const hx::Dynamic type = entry.get(3);
    // Text is taken as the type's name, while a number is looked up in the editor's built-in list.
    head->set_noteType(type.isString() ? type.asString() : builtInNoteType(type.asInt()));
    head->scrollFactor->set(0, 0);
    queue.push_back(head);

    if (!std::isfinite(head->sustainLength)) {
        hx::Sys::println(hx::String("Note at ") + hx::Std::string(hx::Dynamic(time)) +
                         " ms: its hold length is not a finite number; it plays without a hold");
        head->sustainLength = 0;
    }
    // Counted at the chart's starting tempo, as the editor counts them.
    const int pieces = sustainPieces(time, head->sustainLength, Conductor::stepCrochet, musicLength);
    if (pieces >= 1) {
        head->tail->items.reserve(static_cast<size_t>(pieces) + 1);
        // Runs one past the step count: 4 steps give five pieces, at 0 to 4 steps after the head.
        for (int k = 0; k <= pieces; ++k) {
            // On the first turn this is the head, which is not a sustain, so stretching begins on
            // the second turn and always applies to the piece before. The last piece therefore
            // keeps its own scale as the hold's end.
            hx::Ref<Note> before = queue.back();
            auto piece = hx::make<Note>(time + Conductor::stepCrochet * k, lane, before, true, false, createdFrom);
            piece->mustPress = mustPress;
            piece->gfNote = gfNote;
            piece->set_noteType(head->noteType);
            piece->scrollFactor->set(0, 0);
            // Weak because the head's tail already holds the piece; a strong link back would form
            // a cycle that keeps both alive.
            piece->parent = hx::Weak<Note>(head.get());
            queue.push_back(piece);
            head->tail->push(hx::Dynamic(piece));
            piece->correctionOffset = head->get_height() / 2;
            if (!get_isPixelStage()) {
                if (before->isSustainNote) {
                    // Stretches the piece from its frame height to SUSTAIN_SIZE. Dividing by the
                    // playback rate then halves it at rate 2. The hitbox is refreshed afterwards
                    // because it follows the scale.
                    before->scale->y *= Note::SUSTAIN_SIZE / static_cast<double>(before->frameHeight);
                    before->scale->y /= playbackRate;
                    before->updateHitbox();
                }
                if (prefs().downScroll) piece->correctionOffset = 0;
            } else if (before->isSustainNote) {
                before->scale->y /= playbackRate;
                before->updateHitbox();
            }
            place(*piece);
        }
    }
    place(*head);
    return head;
}

// A group is a time followed by a list of events, each a name and two values; `i` picks one.
// Callers must have checked that element 1 is a list, as it is used here without a test.
void PlayState::makeEvent(const hx::Array& event, int i) {
    const hx::Array* sub = listOf(listOf(event.get(1))->get(i));
    auto note = hx::make<EventNote>();
    // The player's note offset is part of the stored time: an event at 1000 ms with an offset of
    // 20 is due at 1020.
    note->strumTime = event.get(0).asFloat() + prefs().noteOffset;
    auto text = [&](int k) {
        const hx::Dynamic v = sub ? sub->get(k) : hx::Dynamic();
        // Absent values stay null in the stored event; scripts are handed empty strings instead.
        return v.isNull() ? hx::String() : v.toString();
    };
    note->event = text(0);
    note->value1 = text(1);
    note->value2 = text(2);
    eventNotes.push_back(note);
    // The event is already queued when stages hear of it, and scripts are told last.
    eventPushed(note);
    auto orEmpty = [](const hx::String& s) { return s.isNull() ? hx::String("") : s; };
    const hx::Dynamic args[] = {hx::Dynamic(note->event), hx::Dynamic(orEmpty(note->value1)),
                                hx::Dynamic(orEmpty(note->value2)), hx::Dynamic(note->strumTime)};
    callOnScripts("onEventPushed", args);
}

void PlayState::eventPushed(hx::Ref<EventNote> event) {
    // Runs for every event, whereas the rest of this method runs once per event name: the name is
    // recorded at the end, and later events of that name return early.
    eventPushedUnique(event);
    if (!eventsPushed || eventsPushed->contains(hx::Dynamic(event->event))) return;
    stagesFunc([&](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<backend::BaseStage*>(&stage)) code->eventPushed(event);
    });
    eventsPushed->push(hx::Dynamic(event->event));
}

// Preloads what an event will need when it fires, using its values, which is why it runs for each
// event and not once per name.
void PlayState::eventPushedUnique(hx::Ref<EventNote> event) {
    if (event->event == "Change Character") {
        const std::string who = (event->value1.isNull() ? hx::String("") : event->value1).toLowerCase().str();
        int role = 0;
        if (who == "dad" || who == "opponent" || who == "0") role = 1;
        else if (who == "gf" || who == "girlfriend" || who == "1") role = 2;
        else role = hx::Std::parseInt(hx::String(who)).asInt();
        addCharacterToList(event->value2, role);
    } else if (event->event == "Play Sound") {
        if (!event->value1.isNull() && backend::Paths::isSafeKey(event->value1.view()))
            backend::Paths::sound(event->value1);
    }
    stagesFunc([&](flixel::FlxBasic& stage) {
        if (auto* code = dynamic_cast<backend::BaseStage*>(&stage)) code->eventPushedUnique(event);
    });
}

double PlayState::eventEarlyTrigger(hx::Ref<EventNote> event) {
    const hx::Dynamic args[] = {hx::Dynamic(event->event), hx::Dynamic(event->value1), hx::Dynamic(event->value2),
                                hx::Dynamic(event->strumTime)};
    const std::vector<hx::String> noExclusions;
    const std::vector<hx::Dynamic> passOver{hx::Dynamic(0)};
    // Zero is listed as a value to pass over, so a script answering 0 counts as having no opinion,
    // as the test below also treats it.
    const hx::Dynamic answer = callOnScripts("eventEarlyTrigger", args, true, &noExclusions, &passOver);
    // Null, 0 and the continue marker all lead to the built-in times; any other answer is used
    // directly if numeric, otherwise parsed from its text.
    if (!answer.isNull() && !(answer == hx::Dynamic(0)) && !(answer == hx::Dynamic(kavrolua::LuaUtils::Function_Continue)))
        return answer.isNumber() ? answer.asFloat() : hx::Std::parseFloat(answer.toString());
    return event->event == "Kill Grubbins" ? 280 : 0;
}

// Fires due events from the front of the queue, several in one call if needed. It stops at the
// first one not yet due, so an event waits for those ahead of it.
void PlayState::checkEventNote() {
    while (!eventNotes.empty()) {
        // Holding a reference of its own keeps the event valid even if triggerEvent drops it from
        // the queue.
        hx::Ref<EventNote> event = eventNotes.front();
        const double t = event->strumTime;
        if (Conductor::songPosition < t) return;
        const hx::String value1 = event->value1.isNull() ? hx::String("") : event->value1;
        // Null values become empty strings, so handlers get text either way.
        const hx::String value2 = event->value2.isNull() ? hx::String("") : event->value2;
        triggerEvent(event->event, value1, value2, t);
        // The event may have emptied or reordered the queue meanwhile.
        if (auto at = std::find(eventNotes.begin(), eventNotes.end(), event); at != eventNotes.end())
            eventNotes.erase(at);
    }
}

// Builds one row of four receptors: player 1 is the player's row, any other value the opponent's.
// Each receptor joins both its own row and strumLineNotes.
void PlayState::generateStaticArrows(int player) {
    const double x = prefs().middleScroll ? STRUM_X_MIDDLESCROLL : STRUM_X;
    const double y = prefs().downScroll ? FlxG::height - 150 : 50;
    for (int i = 0; i < 4; ++i) {
        double target = 1;
        // The opponent's row is hidden when switched off, and dimmed to 0.35 when middleScroll is
        // on.
        if (player < 1) target = !prefs().opponentStrums ? 0 : prefs().middleScroll ? 0.35 : 1;
        auto strum = hx::make<objects::StrumNote>(x, y, i, player);
        strum->downScroll = prefs().downScroll;
        // Outside story mode the receptors fade in one after another, starting at 0.5, 0.7, 0.9
        // and 1.1 seconds. Otherwise they take their final alpha at once.
        if (!isStoryMode && !skipArrowStartTween) {
            strum->set_alpha(0);
            flixel::TweenOptions options;
            options.ease = flixel::FlxEase::circOut;
            options.startDelay = 0.5 + 0.2 * i;
            flixel::FlxTween::tween(hx::Dynamic(strum), alphaTo(target), 1, options);
        } else {
            strum->set_alpha(target);
        }
        if (player == 1) {
            playerStrums->add(strum);
        } else {
            if (prefs().middleScroll) {
                // Splits the opponent's row around the centred player row, two receptors on each
                // side, matching the shift its notes get in queueChartNote.
                strum->x += 310;
                if (i > 1) strum->x += FlxG::width / 2.0 + 25;
            }
            opponentStrums->add(strum);
        }
        strumLineNotes->add(strum);
        strum->postAddedToGroup();
    }
}

} // namespace states
