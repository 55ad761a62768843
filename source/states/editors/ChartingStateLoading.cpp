// Loading what the editor plays and shows: the song's three tracks, another difficulty's chart
// (with its error text when that fails) and the character files behind icons and voices.
#include "backend/Conductor.hpp"
#include "backend/Difficulty.hpp"
#include "backend/Paths.hpp"
#include "backend/Song.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/text/FlxTextBorderStyle.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "hx/Json.hpp"
#include "hx/Sys.hpp"
#include "kavrolua/ScriptNames.hpp"
#include "objects/Character.hpp"
#include "objects/ChartErrorNotice.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartingState.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

namespace states::editors {

using backend::Conductor;
using backend::Paths;
using flixel::FlxG;

namespace {

// The string test comes first, so asString is not applied to other kinds of value.
bool isPlainText(const hx::Dynamic& value) {
    return value.isString() && kavrolua::ScriptNames::isPlain(value.asString().view());
}

// The parsed file when it reads and holds a record; null otherwise.
hx::Ref<hx::Anon> recordIn(const hx::String& path) {
    if (!sys::FileSystem::isFile(path)) return nullptr;
    try {
        const hx::Dynamic parsed = hx::Json::parse(sys::File::getContent(path).view());
        // Valid JSON that is not a record, such as a list at the top level, ends up as null just
        // like a missing file.
        return hx::Ref<hx::Anon>(parsed.as<hx::Anon>());
    } catch (const std::exception& e) {
        // A broken file is reported and then treated as missing, so the caller can go on to its
        // next choice.
        hx::Sys::println(hx::String("Character file ") + path + " does not read: " + e.what());
        return nullptr;
    }
}

// A song's folder is named by its title; a title that does not make a plain path has no tracks.
bool plainSong(const hx::String& song) {
    return Paths::isSafeKey(Paths::formatToSongPath(song).view());
}

} // namespace

// Tries the mod's file, then the shared one, then the default character, and finally returns an
// empty record, so the result is not null. The flag failed tells whether the named character
// itself was found: it is true even when the default's data loads well.
hx::Ref<hx::Anon> ChartingState::characterFile(const hx::String& name, bool& failed) {
    failed = false;
    // The name becomes part of a path, so a name that is not plain goes straight to the default
    // without touching the disk.
    if (kavrolua::ScriptNames::isPlain(name.view())) {
        const hx::String key = hx::String("characters/") + name + ".json";
        hx::String path = Paths::modFolders(key);
        // The mod's file takes precedence by existing, not by being readable: if it exists but
        // does not parse, the shared file is not tried.
        if (!sys::FileSystem::isFile(path)) path = hx::String("assets/shared/") + key;
        if (auto record = recordIn(path)) return record;
    }
    failed = true;
    if (auto record = recordIn(hx::String("assets/shared/characters/") + objects::Character::DEFAULT_CHARACTER + ".json"))
        return record;
    return hx::make<hx::Anon>();
}

// Keeps the outcome in characterFailed, which the next call overwrites.
hx::Dynamic ChartingState::loadCharacterFile(const hx::String& name) {
    return hx::Dynamic(characterFile(name, characterFailed));
}

// Replaces all three tracks and leaves them paused at the start of the current section.
// characterData must be filled before, because the names of the voice files are read from it.
void ChartingState::loadSong() {
    if (flixel::FlxSound* playing = music()) playing->stop();
    // The loop goes over the addresses of the two members, so that it can replace the sounds they
    // hold. Both get a new sound even if the song has no voices, and the code below can use them
    // unchecked.
    for (hx::Ref<flixel::FlxSound>* voice : {&vocals, &opponentVocals}) {
        if (*voice) {
            (*voice)->stop();
            (*voice)->destroy();
        }
        *voice = hx::make<flixel::FlxSound>();
    }

    const auto suffix = [this](const char* key, const char* fallback) {
        // A missing value, or one that is not plain text, falls back to the usual name of that
        // side.
        const hx::Dynamic given = characterData->get(key);
        return isPlainText(given) ? given.asString() : hx::String(fallback);
    };
    if (plainSong(currentSongName)) {
        PlayState::loadVoices(currentSongName, suffix("vocalsP1", "Player"), suffix("vocalsP2", "Opponent"), *vocals,
                              *opponentVocals);
    }
    for (flixel::FlxSound* voice : {vocals.get(), opponentVocals.get()}) {
        // Otherwise Flixel would destroy a track on reaching its end, while the editor still needs
        // it for seeking and replaying.
        voice->autoDestroy = false;
        FlxG::sound->list->add(hx::Ref<flixel::FlxSound>(voice));
    }

    generateSong();
    // playMusic in generateSong starts the instrumental at once; the editor opens paused.
    music()->pause();
    Conductor::songPosition = sectionStartTime();
    music()->set_time(Conductor::songPosition);

    const auto* sections = _song->get("notes").as<hx::Array>();
    // A chart with at most one section is filled up with sections until they cover the music.
    if (sections && sections->get_length() <= 1) {
        hx::Sys::println(hx::String("first load ever!!"));
        double time = 0;
        while (music()->get_length() > time) {
            addSection();
            // The length of four beats in milliseconds: at 120 bpm, 60 / 120 * 4000 = 2000. A
            // track of 61000 ms gets 31 sections, the last one started at 60000.
            time += 60 / _song->get("bpm").asFloat() * 4000;
        }
    }
}

void ChartingState::generateSong() {
    hx::Ref<openfl::Sound> inst = plainSong(currentSongName) ? Paths::inst(currentSongName) : nullptr;
    // A missing instrumental is reported and loading goes on with a null sound.
    if (!inst)
        hx::Sys::println(hx::String("Missing instrumental: songs/") + Paths::formatToSongPath(currentSongName) +
                         "/Inst." + Paths::SOUND_EXT);
    FlxG::sound->playMusic(hx::Dynamic(inst), 0.6);
    flixel::FlxSound& instrumental = *music();
    instrumental.autoDestroy = false;
    // The two widgets may not exist yet when this runs, hence the checks. Mute is applied after
    // the volume so that it wins.
    if (instVolume) instrumental.set_volume(instVolume->get_value());
    if (check_mute_inst && check_mute_inst->get_checked()) instrumental.set_volume(0);

    // The callback belongs to the sound, which may outlive the editor; the weak reference keeps it
    // from holding the editor alive or reaching a destroyed one.
    instrumental.onComplete = [self = hx::Weak<ChartingState>(this)] {
        ChartingState* editor = self.get();
        if (!editor) return;
        music()->pause();
        Conductor::songPosition = 0;
        for (flixel::FlxSound* voice : {editor->vocals.get(), editor->opponentVocals.get()})
            if (voice) {
                voice->pause();
                voice->set_time(0);
            }
        editor->changeSection();
        // The refreshes below draw whatever curSec names, so it is set to the first section before
        // them.
        curSec = 0;
        editor->updateGrid();
        editor->updateSectionUI();
        for (flixel::FlxSound* voice : {editor->vocals.get(), editor->opponentVocals.get()})
            if (voice) voice->play();
    };
}

// Loads the chart of the difficulty chosen in PlayState and restarts the state on it. If loading
// throws, PlayState::SONG is not assigned, the state is not reset, and the editor goes on with the
// chart it has.
void ChartingState::loadJson(const hx::String& song) {
    try {
        const auto& difficulties = backend::Difficulty::list;
        const int index = PlayState::storyDifficulty;
        // An index outside the list gives a null name, which leads to the chart without a suffix
        // below.
        const hx::String difficulty =
            index >= 0 && index < static_cast<int>(difficulties.size()) ? difficulties[index] : hx::String();
        const hx::String name = song.toLowerCase();
        // The default difficulty has no suffix in its file name. Song "Test" on "Hard" loads
        // "test-Hard" from "test", since just the song's part is lowercased.
        if (!difficulty.isNull() && difficulty != backend::Difficulty::getDefault())
            PlayState::SONG = backend::Song::loadFromJson(name + "-" + difficulty, name);
        else
            PlayState::SONG = backend::Song::loadFromJson(name, name);
        MusicBeatState::resetState();
    } catch (const std::exception& e) {
        showLoadError(e.what());
    }
}

void ChartingState::showLoadError(const hx::String& error) {
    hx::Sys::println(hx::String("ERROR! ") + error);
    // One text object is reused while it is on screen, so a second error replaces the message
    // instead of stacking another on it.
    if (!missingText) {
        missingText = hx::make<flixel::FlxText>(50, 0, FlxG::width - 100, "", 24);
        missingText->setFormat(Paths::font("vcr.ttf"), 24, flixel::FlxColor::WHITE, "center",
                               flixel::FlxTextBorderStyle::OUTLINE, flixel::FlxColor::BLACK);
        // A scroll factor of 0 keeps the message fixed on the screen while the camera follows the
        // chart.
        missingText->scrollFactor->set(0, 0);
        add(missingText);
    } else if (missingTextTimer) {
        // Without this, the timer of the earlier message would take the new one away too soon.
        missingTextTimer->cancel();
    }
    missingText->set_text(hx::String("ERROR WHILE LOADING CHART:\n") + objects::ChartErrorNotice::describe(error));
    // Centred after the text is set, because the height depends on the number of lines.
    missingText->set_y((FlxG::height - missingText->get_height()) / 2);
    missingTextTimer = hx::make<flixel::FlxTimer>();
    // After 5 seconds the text goes. The timer can fire after the editor is gone, so it holds just
    // a weak reference.
    missingTextTimer->start(5, [self = hx::Weak<ChartingState>(this)](flixel::FlxTimer*) {
        ChartingState* editor = self.get();
        if (!editor || !editor->missingText) return;
        editor->remove(editor->missingText, true);
        editor->missingText->destroy();
        // The null makes the next error build a new text instead of writing to the destroyed one.
        editor->missingText = nullptr;
    });
    FlxG::sound->play(hx::Dynamic(Paths::sound("cancelMenu")));
}

} // namespace states::editors
