/*
 * Keeps scores, ratings and per-song records in string maps and writes a map to the save each time
 * one of its entries is stored. Keys come from formatSong, which joins the song or week name with
 * the suffix of a difficulty index, so Difficulty's list must be the one that belongs to the song.
 * load replaces the empty starting maps with the saved ones and has to run before scores are read
 * or stored.
 */
#include "backend/Highscore.hpp"

#include "backend/Difficulty.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Bind.hpp"
#include "hx/Sys.hpp"

namespace backend {

hx::Ref<hx::StringMap> Highscore::weekScores = hx::make<hx::StringMap>();
hx::Ref<hx::StringMap> Highscore::songScores = hx::make<hx::StringMap>();
hx::Ref<hx::StringMap> Highscore::songRating = hx::make<hx::StringMap>();
hx::Ref<hx::StringMap> Highscore::songScoreDatas = hx::make<hx::StringMap>();
hx::Ref<hx::StringMap> Highscore::songMisses = hx::make<hx::StringMap>();

namespace {

// The map goes back into the slot as the very object, so a later load finds the same map.
void store(const char* slotKey, const hx::Ref<hx::StringMap>& map) {
    flixel::FlxSave* save = flixel::FlxG::save.get();
    // Without an open save the change stays in memory only.
    if (!save || !save->data) return;
    save->data->set(slotKey, hx::Dynamic(map));
    save->flush();
}

hx::Ref<hx::Anon> recordOf(const hx::Dynamic& v) {
    // Null when the entry is missing or is not a record; callers then fall back to the template.
    return hx::Ref<hx::Anon>(v.as<hx::Anon>());
}

} // namespace

// The key holds the difficulty's name, not its index, so reordering the list does not lose scores.
// With the default list, index 1 (Normal) gives the bare song path and index 2 (Hard) adds a
// suffix.
hx::String Highscore::formatSong(const hx::String& song, int diff) {
    return Paths::formatToSongPath(song) + Difficulty::getFilePath(diff);
}

void Highscore::saveScore(const hx::String& song, int score, int diff, double rating) {
    const hx::String key = formatSong(song, diff);
    if (songScores->exists(key.str())) {
        const hx::Dynamic stored = songScores->get(key.str());
        // A tie keeps the old entry. With 5000 stored, a run of 5000 or 4000 changes nothing, and
        // its rating is dropped too: the rating belongs to the best-scoring run, not to the most
        // accurate one.
        if (stored.isNull() || stored.asInt() >= score) return;
    }
    setScore(key, score);
    // A negative rating, the script default, means none was given and leaves the stored one alone.
    if (rating >= 0) setRating(key, rating);
}

void Highscore::saveWeekScore(const hx::String& week, int score, int diff) {
    const hx::String key = formatSong(week, diff);
    if (weekScores->exists(key.str()) && weekScores->get(key.str()).asInt() >= score) return;
    setWeekScore(key, score);
}

void Highscore::saveSongData(const hx::String& song, int diff, int score, double rating, int fc) {
    const std::string key = formatSong(song, diff).str();
    hx::Ref<hx::Anon> record = recordOf(songScoreDatas->get(key));
    if (!record) record = songScoreDataTemplate();
    // Each field is settled from its own stored and new value, whatever the other two do, unlike
    // saveScore, where the rating follows the score.
    record->set("songScore", setSongScore(record->get("songScore").asInt(), score));
    record->set("songRating", setSongRating(record->get("songRating").asFloat(), rating));
    record->set("songFC", setSongFC(record->get("songFC").asInt(), fc));
    // Needed for a record fresh from the template; one that was already stored is the same object
    // and has been changed in place.
    songScoreDatas->set(key, hx::Dynamic(record));
    store("songScoreDatas", songScoreDatas);
    hx::Sys::println(songScoreDatas->toString());
}

int Highscore::getScore(const hx::String& song, int diff) {
    const hx::String key = formatSong(song, diff);
    // Asking for a song never played stores a 0 and writes the save, so this read has a side
    // effect. getRating and getWeekScore do the same.
    if (!songScores->exists(key.str())) setScore(key, 0);
    return songScores->get(key.str()).asInt();
}

double Highscore::getRating(const hx::String& song, int diff) {
    const hx::String key = formatSong(song, diff);
    if (!songRating->exists(key.str())) setRating(key, 0);
    return songRating->get(key.str()).asFloat();
}

int Highscore::getWeekScore(const hx::String& week, int diff) {
    const hx::String key = formatSong(week, diff);
    if (!weekScores->exists(key.str())) setWeekScore(key, 0);
    return weekScores->get(key.str()).asInt();
}

hx::Ref<hx::Anon> Highscore::getSongData(const hx::String& song, int diff) {
    hx::Ref<hx::Anon> record = recordOf(songScoreDatas->get(formatSong(song, diff).str()));
    // Unlike getScore, this stores nothing. Changes made to a returned template are lost, while a
    // stored record is the live object, and changes to it reach the map.
    return record ? record : songScoreDataTemplate();
}

void Highscore::resetSong(const hx::String& song, int diff) {
    const hx::String key = formatSong(song, diff);
    // Goes through the plain setter, since saveScore would refuse to replace a higher score with
    // 0.
    setScore(key, 0);
    setRating(key, 0);
    // Free play shows the record, so it is reset too.
    if (songScoreDatas->exists(key.str())) {
        // A new record takes the old one's place, so code still holding the old object keeps
        // seeing the old numbers.
        songScoreDatas->set(key.str(), hx::Dynamic(songScoreDataTemplate()));
        store("songScoreDatas", songScoreDatas);
    }
}

void Highscore::resetWeek(const hx::String& week, int diff) {
    setWeekScore(formatSong(week, diff), 0);
}

// Overwrites without comparing, and takes a finished key from formatSong, not a song name.
void Highscore::setScore(const hx::String& key, int score) {
    songScores->set(key.str(), score);
    store("songScores", songScores);
}

void Highscore::setWeekScore(const hx::String& key, int score) {
    weekScores->set(key.str(), score);
    store("weekScores", weekScores);
}

void Highscore::setRating(const hx::String& key, double rating) {
    songRating->set(key.str(), rating);
    store("songRating", songRating);
}

// The rating is a fraction, where 1.0 is 100%. One miss or more gives 0; without misses, 1.0 gives
// 3, 0.98 gives 2, and anything above 1.0 falls through to 1.
int Highscore::calculateFC(int misses, double rating) {
    if (misses != 0) return 0;
    if (rating == 1.0) return 3;
    if (rating < 1.0) return 2;
    return 1;
}

hx::Ref<hx::Anon> Highscore::songScoreDataTemplate() {
    // Built anew on each call, so no two songs share a record.
    return hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"songScore", 0}, {"songRating", 0.0}, {"songFC", 0}});
}

// Run it before any other call here that stores: a getScore made earlier would put a map holding a
// single 0 into the slot, in place of the saved scores.
void Highscore::load() {
    flixel::FlxSave* save = flixel::FlxG::save.get();
    if (!save || !save->data) return;
    // A stored value that is not a map keeps the current one, so later changes still work.
    auto take = [&](const char* slotKey, hx::Ref<hx::StringMap>& map) {
        // The saved map itself is adopted, not a copy, so references taken to the earlier map no
        // longer follow the scores.
        if (auto* stored = save->data->get(slotKey).as<hx::StringMap>()) map = hx::Ref<hx::StringMap>(stored);
    };
    take("weekScores", weekScores);
    take("songScores", songScores);
    take("songRating", songRating);
    take("songScoreDatas", songScoreDatas);
}

HX_REGISTER {
    hx::bind<Highscore>("backend.Highscore")
        .staticVar("weekScores", &Highscore::weekScores)
        .staticVar("songScores", &Highscore::songScores)
        .staticVar("songRating", &Highscore::songRating)
        .staticVar("songScoreDatas", &Highscore::songScoreDatas)
        .staticVar("songMisses", &Highscore::songMisses)
        .staticMethod("formatSong", &Highscore::formatSong, hx::arg("song"), hx::arg("diff"))
        .staticMethod("saveScore", &Highscore::saveScore, hx::arg("song"), hx::arg("score") = 0, hx::arg("diff") = 0,
                      hx::arg("rating") = -1.0)
        .staticMethod("saveWeekScore", &Highscore::saveWeekScore, hx::arg("week"), hx::arg("score") = 0,
                      hx::arg("diff") = 0)
        .staticMethod("saveSongData", &Highscore::saveSongData, hx::arg("song"), hx::arg("diff"), hx::arg("score") = 0,
                      hx::arg("rating") = 0.0, hx::arg("fc") = 0)
        .staticMethod("getScore", &Highscore::getScore, hx::arg("song"), hx::arg("diff"))
        .staticMethod("getRating", &Highscore::getRating, hx::arg("song"), hx::arg("diff"))
        .staticMethod("getWeekScore", &Highscore::getWeekScore, hx::arg("week"), hx::arg("diff"))
        .staticMethod("getSongData", &Highscore::getSongData, hx::arg("song"), hx::arg("diff"))
        .staticMethod("resetSong", &Highscore::resetSong, hx::arg("song"), hx::arg("diff") = 0)
        .staticMethod("resetWeek", &Highscore::resetWeek, hx::arg("week"), hx::arg("diff") = 0)
        .staticMethod("setScore", &Highscore::setScore, hx::arg("key"), hx::arg("score"))
        .staticMethod("setWeekScore", &Highscore::setWeekScore, hx::arg("key"), hx::arg("score"))
        .staticMethod("setRating", &Highscore::setRating, hx::arg("key"), hx::arg("rating"))
        .staticMethod("setSongScore", &Highscore::setSongScore, hx::arg("current"), hx::arg("value"))
        .staticMethod("setSongFC", &Highscore::setSongFC, hx::arg("current"), hx::arg("value"))
        .staticMethod("setSongRating", &Highscore::setSongRating, hx::arg("current"), hx::arg("value"))
        .staticMethod("calculateFC", &Highscore::calculateFC, hx::arg("misses") = 0, hx::arg("rating") = 0.0)
        .staticMethod("songScoreDataTemplate", &Highscore::songScoreDataTemplate)
        .staticMethod("load", &Highscore::load);
}

} // namespace backend
