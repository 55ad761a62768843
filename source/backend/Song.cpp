/*
 * Finds a chart by folder and name, parses it, rejects one that cannot be played and brings older
 * layouts up to date. loadFromJson drives the rest: it picks the text, cuts what trails the JSON,
 * hands it to parseJSONshit, checks song name and tempos, has StageData note the stage's asset
 * folder, then runs onLoadJson on the same record. The chart stays one dynamic object throughout
 * and is edited in place. parseJSONshit and onLoadJson are also registered by name, and called
 * that way they skip the playability checks.
 */
#include "backend/Song.hpp"

#include "backend/Paths.hpp"
#include "backend/StageData.hpp"
#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "hx/Json.hpp"
#include "hx/StringTools.hpp"
#include "lime/utils/Assets.hpp"
#include "sys/FileSystem.hpp"
#include "sys/io/File.hpp"

#include <cmath>
#include <string>

namespace backend {

namespace {

struct ChartFile {
    hx::String path;
    hx::String text; // trimmed
};

// Mod copy, then the built-in file, then the asset store (which throws when it has none).
ChartFile rawChartText(const hx::String& key) {
    // The path travels with the text so that later errors name the file really read. A mod's copy
    // hides the built-in one completely: if it fails to parse, there is no second try.
    const hx::String modded = Paths::modFolders(key);
    if (sys::FileSystem::isFile(modded)) return {modded, hx::StringTools::trim(sys::File::getContent(modded))};
    const hx::String builtIn = Paths::getPath(key, "TEXT");
    if (sys::FileSystem::isFile(builtIn)) return {builtIn, hx::StringTools::trim(sys::File::getContent(builtIn))};
    return {builtIn, hx::StringTools::trim(lime::Assets::getText(builtIn))};
}

// Editors and file hosts leave junk after the closing brace; a text without one is empty.
std::string_view upToLastBrace(std::string_view text) {
    // `{"song":{}}xyz` keeps its first 11 characters. The result is a view into the caller's text,
    // which must outlive it.
    const size_t brace = text.rfind('}');
    return brace == std::string_view::npos ? std::string_view() : text.substr(0, brace + 1);
}

// An event stored among the notes is marked by a negative column. An entry that is no array, has
// fewer than two items or has a non-numeric column counts as a note and stays where it is.
bool isOldEvent(const hx::Dynamic& entry) {
    const auto* note = entry.as<ChartNoteEntry>();
    if (!note || note->items.size() < 2) return false;
    const hx::Dynamic& column = note->items[1];
    return column.isNumber() && column.asFloat() < 0;
}

// Turns [5000, -1, "Hey", "a", "b"] into [5000, [["Hey", "a", "b"]]]: the column is dropped and
// the event becomes a group of one.
hx::Ref<ChartEventGroup> eventGroupOf(const ChartNoteEntry& note) {
    auto triple = hx::make<hx::Array>(std::vector<hx::Dynamic>{note.get(2), note.get(3), note.get(4)});
    auto events = hx::make<hx::Array>(std::vector<hx::Dynamic>{triple});
    return hx::make<ChartEventGroup>(std::vector<hx::Dynamic>{note.get(0), events});
}

// Moves old event entries out of the section, keeping the order of both lists; one pass.
void moveOldEvents(ChartSection& section, hx::Array& events) {
    auto* notes = section.get("sectionNotes").as<hx::Array>();
    if (!notes) return;
    std::vector<hx::Dynamic>& items = notes->items;
    // `kept` is the next free slot and never passes `i`. For [note A, event, note B], A stays in
    // slot 0, the event goes to `events`, B moves to slot 1 and the resize cuts the list to two.
    // An entry already in its slot is only counted, which avoids moving it onto itself.
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        if (isOldEvent(items[i]))
            events.items.emplace_back(eventGroupOf(*items[i].as<ChartNoteEntry>()));
        else if (kept != i)
            items[kept++] = std::move(items[i]);
        else
            ++kept;
    }
    items.resize(kept);
}

// Shown in a refusal: the value as the file wrote it, cut short.
std::string asWritten(const hx::Dynamic& value) {
    if (value.isNull()) return "nothing";
    std::string text = hx::Json::stringify(value);
    // 37 bytes and three dots make 40, the longest text that passes uncut.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// A bpm of 0 reads: <path>: "bpm" must be a number above 0, not 0.
[[noreturn]] void refuse(const hx::String& path, const std::string& field, const std::string& rule,
                         const hx::Dynamic& value) {
    hx::throwValue(path + ": \"" + hx::String(field) + "\" " + hx::String(rule) + ", not " + hx::String(asWritten(value)));
}

// The finite test is needed beside the comparison, since infinity is also above 0.
bool isTempo(const hx::Dynamic& value) {
    return value.isNumber() && std::isfinite(value.asFloat()) && value.asFloat() > 0;
}

// What a chart needs to play at all: a song name, and tempos the clock can advance by. Anything
// else that is odd loads as it is.
void checkPlayable(const hx::String& path, const SongChart& song) {
    if (!song.get("song").isString()) refuse(path, "song", "must be the song's name as text", song.get("song"));
    if (!isTempo(song.get("bpm"))) refuse(path, "bpm", "must be a number above 0", song.get("bpm"));
    const auto* sections = song.get("notes").as<hx::Array>();
    // A missing section list is no reason to refuse: onLoadJson puts an empty one in later.
    if (!sections) return;
    for (size_t i = 0; i < sections->items.size(); ++i) {
        const auto* section = sections->items[i].as<ChartSection>();
        // A section's bpm matters only where changeBPM is set, so a leftover 0 in any other
        // section passes. Elements that are not objects are skipped.
        if (section && section->get("changeBPM").asBool() && !isTempo(section->get("bpm")))
            refuse(path, "notes[" + std::to_string(i) + "].bpm", "must be a number above 0 where the tempo changes",
                   section->get("bpm"));
    }
}

} // namespace

Song::Song(const hx::String& song, const hx::Ref<hx::Array>& notes, double bpm) : song(song), notes(notes), bpm(bpm) {}

hx::Ref<SongChart> Song::loadFromJson(const hx::String& jsonInput, const hx::String& folder) {
    const hx::String formattedFolder = Paths::formatToSongPath(folder);
    const hx::String formattedSong = Paths::formatToSongPath(jsonInput);
    const hx::String key = hx::String("data/") + formattedFolder + "/" + formattedSong + ".json";
    // Both names come from the caller, so the finished key is checked before any file is looked up
    // with it.
    if (!Paths::isSafeKey(key.view())) hx::throwValue(hx::String("Chart path leaves the content tree: ") + key);

    const ChartFile file = rawChartText(key);
    hx::Ref<SongChart> songJson;
    try {
        songJson = parseJSONshit(hx::String(upToLastBrace(file.text.view())));
    } catch (const hx::Exception& e) {
        // The parser knows the line and column; the modder also needs to know which file.
        hx::throwValue(file.path + ": " + hx::String(e.what()));
    }
    // Reached when the text parsed but its top level is no object, or its "song" member is missing
    // or not an object.
    if (!songJson) hx::throwValue(file.path + ": no \"song\" record holding the chart");
    // An "events" file carries events rather than a playable song, so it needs neither name nor
    // tempo and must not change the stage folder. The name is compared as the caller passed it,
    // not in its formatted form.
    if (jsonInput != "events") {
        checkPlayable(file.path, *songJson);
        StageData::loadDirectory(songJson);
    }
    onLoadJson(songJson);
    return songJson;
}

hx::Ref<SongChart> Song::parseJSONshit(const hx::String& rawJson) {
    const hx::Dynamic parsed = hx::Json::parse(rawJson.view());
    const auto* file = parsed.as<hx::Anon>();
    // Two casts can fail here, the top level and its "song" member, and both end in null rather
    // than a throw; loadFromJson turns that null into an error.
    return hx::Ref<SongChart>(file ? file->get("song").as<SongChart>() : nullptr);
}

void Song::onLoadJson(const hx::Ref<SongChart>& songJson) {
    if (!songJson) hx::throwNullReference();
    // player3 serves as the older key for gfVersion. It is moved only when gfVersion is null, so a
    // chart that has both keeps both; with neither, gfVersion stays null.
    if (songJson->get("gfVersion").isNull()) {
        songJson->set("gfVersion", songJson->get("player3"));
        songJson->set("player3", nullptr);
    }

    // Readers index the section list: a chart without one gets an empty one.
    auto* sections = songJson->get("notes").as<hx::Array>();
    if (!sections) {
        auto none = hx::make<hx::Array>();
        songJson->set("notes", none);
        // `none` ends with this block, so the raw pointer stays valid only because the chart now
        // holds the list.
        sections = none.get();
    }

    // A chart with an events list is taken as already converted, and its notes are not searched.
    // This also makes a second call on the same chart leave its events alone.
    if (!songJson->get("events").isNull()) return;
    auto events = hx::make<hx::Array>();
    // The list is attached while still empty; the loop below fills that same object through
    // `events`.
    songJson->set("events", events);
    for (const hx::Dynamic& section : sections->items)
        if (auto* s = section.as<ChartSection>()) moveOldEvents(*s, *events);
}

HX_REGISTER {
    hx::bind<Song>("backend.Song")
        .var("song", &Song::song)
        .var("notes", &Song::notes)
        .var("events", &Song::events)
        .var("bpm", &Song::bpm)
        .var("needsVoices", &Song::needsVoices)
        .var("arrowSkin", &Song::arrowSkin)
        .var("splashSkin", &Song::splashSkin)
        .var("gameOverChar", &Song::gameOverChar)
        .var("gameOverSound", &Song::gameOverSound)
        .var("gameOverLoop", &Song::gameOverLoop)
        .var("gameOverEnd", &Song::gameOverEnd)
        .var("disableNoteRGB", &Song::disableNoteRGB)
        .var("speed", &Song::speed)
        .var("stage", &Song::stage)
        .var("player1", &Song::player1)
        .var("player2", &Song::player2)
        .var("gfVersion", &Song::gfVersion)
        .constructor<hx::String, hx::Ref<hx::Array>, double>(hx::arg("song"), hx::arg("notes"), hx::arg("bpm"))
        .staticMethod("loadFromJson", &Song::loadFromJson, hx::arg("jsonInput"), hx::arg("folder"))
        .staticMethod("parseJSONshit", &Song::parseJSONshit, hx::arg("rawJson"))
        .staticMethod("onLoadJson", &Song::onLoadJson, hx::arg("songJson"));
}

} // namespace backend
