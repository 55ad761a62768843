// The play-test's set-up and tear-down: the two receptor rows, the texts, the chart read into
// notes and sustain pieces, the three tracks, the preloads, and the class entry by name.
#include "states/editors/EditorPlayState.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/DiscordClient.hpp"
#include "backend/Paths.hpp"
#include "backend/Rating.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/text/FlxTextBorderStyle.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "kavrolua/ScriptNames.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/Stage.hpp"
#include "openfl/events/KeyboardEvent.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartingState.hpp"

#include <algorithm>
#include <memory>

namespace states::editors {

using backend::prefs;
using backend::Conductor;
using flixel::FlxG;
using objects::Note;

namespace {

// One way to build the play-test's texts. A `width` of 0 makes the field as wide as its text, and
// the zero scroll factor keeps the label in place when the camera scrolls.
hx::Ref<flixel::FlxText> hudText(double x, double y, double width, const char* text, int size, const char* alignment,
                                 double border) {
    auto label = hx::make<flixel::FlxText>(x, y, width, text, size);
    label->setFormat(backend::Paths::font("vcr.ttf"), size, flixel::FlxColor::WHITE, alignment,
                     flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
    label->scrollFactor->set(0, 0);
    label->set_borderSize(border);
    return label;
}

// A character's voice suffix, used only when it is a plain name.
hx::String voiceSuffix(const hx::Dynamic& character, const char* fallback) {
    // The failure flag is filled but not consulted: what decides is the record that comes back,
    // and a missing or non-string "vocals_file" ends in the fallback.
    bool failed = false;
    const hx::Dynamic given = ChartingState::characterFile(character.toString(), failed)->get("vocals_file");
    return given.isString() && kavrolua::ScriptNames::isPlain(given.asString().view()) ? given.asString()
                                                                                          : hx::String(fallback);
}

} // namespace

// The order matters: the groups exist before the receptors go into them, startPos and the rate are
// set before generateSong filters and queues by them, and scoreTxt exists before RecalculateRating
// writes to it.
EditorPlayState::EditorPlayState(double playbackRate)
    : ratingsData(backend::Rating::loadDefault()), strumLineNotes(hx::make<flixel::FlxTypedGroup<objects::StrumNote>>()),
      opponentStrums(hx::make<flixel::FlxTypedGroup<objects::StrumNote>>()),
      playerStrums(hx::make<flixel::FlxTypedGroup<objects::StrumNote>>()),
      grpNoteSplashes(hx::make<flixel::FlxTypedGroup<objects::NoteSplash>>()) {
    // The parameter hides the field of the same name, so without `this->` the field would keep its
    // default of 1.
    this->playbackRate = playbackRate;
    // Taken before the lead-in moves the clock: generateSong drops the notes before this position,
    // and startSong sets the tracks to it.
    startPos = Conductor::songPosition;
    // The window is in song time, which runs playbackRate times as fast as real time, so the
    // factor keeps the player's real time to react the same at each rate.
    Conductor::safeZoneOffset = prefs().safeFrames / 60 * 1000 * playbackRate;
    // The lead-in is one beat of the tempo at the editor's position, 500 ms at 120 BPM, and update
    // counts it down in real time. generateSong changes the tempo later, so this has to be read
    // first.
    startOffset = Conductor::crochet;
    timerToStart = startOffset;
    // The chart editor's music must not run on under the lead-in; startSong starts the track
    // afresh.
    if (FlxG::sound && FlxG::sound->music) FlxG::sound->music->stop();

    // Asks for the pop-up images now, so that loading them does not fall on the first judged hit.
    cachePopUpScore();
    guitarHeroSustains = prefs().guitarHeroSustains;
    if (prefs().hitsoundVolume > 0) backend::Paths::sound("hitsound");

    auto bg = hx::make<flixel::FlxSprite>();
    bg->loadGraphic(hx::Dynamic(backend::Paths::image("menuDesat")));
    bg->set_antialiasing(prefs().antialiasing);
    bg->scrollFactor->set(0, 0);
    // A dark tint with a little transparency: the editor underneath still shows faintly through.
    bg->set_color(flixel::FlxColor(0xFF101010));
    bg->set_alpha(0.9);
    add(bg);

    // Groups draw in the order they are added: splashes lie over the receptors, and the notes,
    // which generateSong adds later, over both.
    add(strumLineNotes);
    add(grpNoteSplashes);
    auto splash = hx::make<objects::NoteSplash>(100, 100);
    grpNoteSplashes->add(splash);
    // Almost invisible but not zero, because flixel skips drawing a sprite whose alpha is 0 and
    // this one is meant to go through a draw before the first real splash.
    splash->set_alpha(0.000001);

    // The opponent's row goes first, so strumLineNotes holds its lanes at 0 to 3 and the player's
    // at 4 to 7.
    generateStaticArrows(0);
    generateStaticArrows(1);

    // Made even when the HUD is hidden, since updateScore writes to it without a null check.
    scoreTxt = hudText(10, FlxG::height - 50, FlxG::width - 20, "", 20, "center", 1.25);
    scoreTxt->set_visible(!prefs().hideHud);
    add(scoreTxt);
    // This text stands until the first update writes the time, section, beat and step over it.
    dataTxt = hudText(10, 580, FlxG::width - 20, "Section: 0", 20, "center", 1.25);
    add(dataTxt);
    add(hudText(10, FlxG::height - 24, 0, "Press ESC to Go Back to Chart Editor", 16, "left", 2));

    // destroy() shows the pointer again.
    FlxG::mouse->set_visible(false);
    generateSong();
    // Installed after generateSong because a key press walks `notes`, which is null until then.
    keyListeners_.install(this, &EditorPlayState::onKeyPress, &EditorPlayState::onKeyRelease);
    backend::DiscordClient::changePresence("Playtesting on Chart Editor", PlayState::chartField("song").toString(),
                                           nullptr, true, songLength);
    // With nothing played yet this fills the score line with "Hits: 0 | Misses: 0 | Rating: ?".
    RecalculateRating();
}

// Defined here and not in the header, which just forward-declares the sprite, sound and note types
// its references point to; the includes above complete them.
EditorPlayState::~EditorPlayState() = default;

// The listeners go first, so no key event reaches a state that is being torn down; the base class
// tears down its own part last.
void EditorPlayState::destroy() {
    keyListeners_.remove();
    FlxG::mouse->set_visible(true);
    MusicBeatSubstate::destroy();
}

// Builds four receptors and files each in two groups: the row that notes and key presses look up
// by lane, and strumLineNotes, which is the one added to the state for drawing.
void EditorPlayState::generateStaticArrows(int player) {
    const double x = prefs().middleScroll ? PlayState::STRUM_X_MIDDLESCROLL : PlayState::STRUM_X;
    // With a height of 720 the row stands at y 570 for downscroll and at 50 otherwise.
    const double y = prefs().downScroll ? FlxG::height - 150 : 50;
    for (int lane = 0; lane < 4; ++lane) {
        double alpha = 1;
        // A hidden opponent row is transparent, not left out: update skips a note that finds no
        // receptor, so without the row the opponent's notes would neither scroll nor be hit.
        if (player == 0) {
            if (!prefs().opponentStrums) alpha = 0;
            else if (prefs().middleScroll) alpha = 0.35;
        }
        auto strum = hx::make<objects::StrumNote>(x, y, lane, player);
        strum->downScroll = prefs().downScroll;
        strum->set_alpha(alpha);
        if (player == 1) {
            playerStrums->add(strum);
        } else {
            // Middle scroll splits the opponent's row around the player's. At a width of 1280,
            // lanes 0 and 1 move by 310 and lanes 2 and 3 by 310 + 640 + 25 = 975.
            if (prefs().middleScroll) {
                strum->x += 310;
                if (lane > 1) strum->x += FlxG::width / 2.0 + 25;
            }
            opponentStrums->add(strum);
        }
        strumLineNotes->add(strum);
        // Called last, when the receptor has its final offset and is in its groups.
        strum->postAddedToGroup();
    }
}

// Reads the chart into tracks and queued notes. A chart must be loaded, as SONG is dereferenced
// unchecked. The kill distance is the longer of one step and 350 / songSpeed * playbackRate: at
// speed 2, rate 1 and 120 BPM that is 175 ms against a step of 125 ms, so 175.
void EditorPlayState::generateSong() {
    const hx::Anon& song = *PlayState::SONG;
    songSpeed = song.get("speed").asFloat();
    const hx::String scrollType = backend::ClientPrefs::getGameplaySetting("scrolltype").toString();
    const double scrollSpeed = backend::ClientPrefs::getGameplaySetting("scrollspeed").asFloat();
    // A chart speed of 2 with a setting of 1.5 gives 3 when multiplicative and 1.5 when constant;
    // another scroll type keeps the chart's 2.
    if (scrollType == "multiplicative") songSpeed = song.get("speed").asFloat() * scrollSpeed;
    else if (scrollType == "constant") songSpeed = scrollSpeed;
    // Still the tempo the editor was at: the chart's comes next.
    noteKillOffset = std::max(Conductor::stepCrochet, 350 / songSpeed * playbackRate);
    // The chart's base tempo, whatever section the play-test starts in; sectionHit sets later
    // changes.
    Conductor::set_bpm(song.get("bpm").asFloat());

    const hx::String title = song.get("song").toString();
    // The title comes from the chart and leads to sound files. If its path form is refused, no
    // track is looked up and the sounds stay empty, while the notes are still read.
    const bool plainSong = backend::Paths::isSafeKey(backend::Paths::formatToSongPath(title).view());
    // Both voices are made even when the chart has none, because startSong, resyncVocals and
    // endSong use them unchecked; an empty one is told by its length of 0.
    vocals = hx::make<flixel::FlxSound>();
    opponentVocals = hx::make<flixel::FlxSound>();
    if (song.get("needsVoices").truthy() && plainSong) {
        PlayState::loadVoices(title, voiceSuffix(song.get("player1"), "Player"),
                              voiceSuffix(song.get("player2"), "Opponent"), *vocals, *opponentVocals);
    }
    for (flixel::FlxSound* voice : {vocals.get(), opponentVocals.get()}) {
        // Silent through the lead-in; startSong raises the volume.
        voice->set_volume(0);
        voice->set_pitch(playbackRate);
        FlxG::sound->list->add(hx::Ref<flixel::FlxSound>(voice));
    }
    // This object is not played itself: startSong hands its sound to playMusic. Here it gives the
    // length that queueChartNote is passed.
    inst = hx::make<flixel::FlxSound>();
    if (plainSong)
        if (auto music = backend::Paths::inst(title)) inst->loadEmbedded(hx::Dynamic(music));
    FlxG::sound->list->add(inst);
    if (FlxG::sound->music) FlxG::sound->music->set_volume(0);

    notes = hx::make<flixel::FlxTypedGroup<Note>>();
    add(notes);
    // What a sustain piece reads of whoever made it. Not this state: it is still being built, and
    // a reference to it now would be its only one.
    const hx::Dynamic maker(hx::make<hx::Anon>(
        std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"songSpeed", hx::Dynamic(songSpeed)}}));
    // Chart data is taken as it comes: a missing list, a section that is no object or an entry
    // that is no array is passed over, and the rest still loads.
    if (const auto* sections = song.get("notes").as<hx::Array>())
        for (const hx::Dynamic& item : sections->items) {
            const auto* section = item.as<hx::Anon>();
            const auto* entries = section ? section->get("sectionNotes").as<hx::Array>() : nullptr;
            if (!entries) continue;
            const bool mustHit = section->get("mustHitSection").truthy();
            for (const hx::Dynamic& value : entries->items) {
                const auto* entry = value.as<hx::Array>();
                // With startPos at 10000 an entry at 9999 is dropped and one at 10000 kept.
                // Skipping the entry skips its sustain too, so a hold begun before the start is
                // absent as a whole.
                if (!entry || entry->get(0).asFloat() < startPos) continue;
                // Lanes 0 to 3 belong to the section's own side and higher ones to the other: in a
                // must-hit section lane 2 is the player's and lane 5 the opponent's; in other
                // sections it is the reverse.
                const bool side = entry->get(1).asInt() > 3 ? !mustHit : mustHit;
                PlayState::queueChartNote(unspawnNotes, *entry, side, false, playbackRate, maker, inst->get_length());
            }
        }
    // Sections need not be in order and sustain pieces reach past later heads, but update stops at
    // the first note that is not due, so one out of place would hold back those behind it.
    PlayState::sortQueueByTime(unspawnNotes);
}

// The returned graphics are not used; the calls just have Paths load the rating images and the
// digits num0 to num9. An item that is no Rating is skipped.
void EditorPlayState::cachePopUpScore() {
    for (const hx::Dynamic& item : ratingsData->items)
        if (const auto* rating = item.as<backend::Rating>()) backend::Paths::image(rating->image);
    for (int i = 0; i < 10; ++i)
        backend::Paths::image(hx::String("num" + std::to_string(i)));
}

// Callers by name get the record alone; the failure flag stays here.
hx::Dynamic EditorPlayState::loadCharacterFile(const hx::String& char_) {
    bool failed = false;
    return hx::Dynamic(ChartingState::characterFile(char_, failed));
}

// Makes the class reachable by name. The strings are what such callers use, so renaming a C++
// member must leave its string alone. The constructor's default rate of 1 is repeated from the
// header and has to change with it; private members are not bound.
HX_REGISTER {
    using S = EditorPlayState;
    hx::bind<S>("states.editors.EditorPlayState")
        .extends<backend::MusicBeatSubstate>()
        .constructor<double>(hx::arg("playbackRate") = 1)
        .var("finishTimer", &S::finishTimer)
        .var("noteKillOffset", &S::noteKillOffset)
        .var("spawnTime", &S::spawnTime)
        .var("startingSong", &S::startingSong)
        .var("playbackRate", &S::playbackRate)
        .var("vocals", &S::vocals)
        .var("opponentVocals", &S::opponentVocals)
        .var("inst", &S::inst)
        .var("notes", &S::notes)
        .var("unspawnNotes", &S::unspawnNotes)
        .var("ratingsData", &S::ratingsData)
        .var("strumLineNotes", &S::strumLineNotes)
        .var("opponentStrums", &S::opponentStrums)
        .var("playerStrums", &S::playerStrums)
        .var("grpNoteSplashes", &S::grpNoteSplashes)
        .var("combo", &S::combo)
        .var("lastRating", &S::lastRating)
        .var("lastCombo", &S::lastCombo)
        .var("lastScore", &S::lastScore)
        .var("keysArray", &S::keysArray)
        .var("songHits", &S::songHits)
        .var("songMisses", &S::songMisses)
        .var("songLength", &S::songLength)
        .var("songSpeed", &S::songSpeed)
        .var("totalPlayed", &S::totalPlayed)
        .var("totalNotesHit", &S::totalNotesHit)
        .var("ratingPercent", &S::ratingPercent)
        .var("ratingFC", &S::ratingFC)
        .var("showCombo", &S::showCombo)
        .var("showComboNum", &S::showComboNum)
        .var("showRating", &S::showRating)
        .var("startOffset", &S::startOffset)
        .var("startPos", &S::startPos)
        .var("timerToStart", &S::timerToStart)
        .var("scoreTxt", &S::scoreTxt)
        .var("dataTxt", &S::dataTxt)
        .var("guitarHeroSustains", &S::guitarHeroSustains)
        .var("lastStepHit", &S::lastStepHit)
        .var("lastBeatHit", &S::lastBeatHit)
        .method("destroy", &S::destroy)
        .method("update", &S::update, hx::arg("elapsed"))
        .method("stepHit", &S::stepHit)
        .method("beatHit", &S::beatHit)
        .method("sectionHit", &S::sectionHit)
        .method("generateStaticArrows", &S::generateStaticArrows, hx::arg("player"))
        .method("generateSong", &S::generateSong)
        .method("cachePopUpScore", &S::cachePopUpScore)
        .method("loadCharacterFile", &S::loadCharacterFile, hx::arg("char"))
        .method("keyPressed", &S::keyPressed, hx::arg("key"))
        .method("keyReleased", &S::keyReleased, hx::arg("key"))
        .method("keysCheck", &S::keysCheck)
        .method("goodNoteHit", &S::goodNoteHit, hx::arg("note"))
        .method("opponentNoteHit", &S::opponentNoteHit, hx::arg("note"))
        .method("noteMiss", &S::noteMiss, hx::arg("daNote"))
        .method("invalidateNote", &S::invalidateNote, hx::arg("note"))
        .method("popUpScore", &S::popUpScore, hx::arg("note"))
        .method("spawnNoteSplashOnNote", &S::spawnNoteSplashOnNote, hx::arg("note"))
        .method("spawnNoteSplash", &S::spawnNoteSplash, hx::arg("x"), hx::arg("y"), hx::arg("data"),
                hx::arg("note") = nullptr)
        .method("RecalculateRating", &S::RecalculateRating)
        .method("fullComboUpdate", &S::fullComboUpdate)
        .method("updateScore", &S::updateScore)
        .method("startSong", &S::startSong)
        .method("resyncVocals", &S::resyncVocals)
        .method("finishSong", &S::finishSong)
        .method("endSong", &S::endSong);
}

} // namespace states::editors
