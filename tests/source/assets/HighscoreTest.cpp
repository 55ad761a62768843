// Best scores, ratings and full-combo codes, written to the main slot at every change.
#include "AssetTree.hpp"

#include "backend/Difficulty.hpp"
#include "backend/Highscore.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/util/FlxSave.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

using backend::Highscore;

namespace {

class Scores : public testing::Test {
protected:
    // The score maps are static, so each test gets new ones. The slot is bound after the tree
    // member has set XDG_DATA_HOME to its temporary folder, and is erased so that no earlier data
    // counts.
    void SetUp() override {
        backend::Difficulty::resetList();
        for (auto* map :
             {&Highscore::weekScores, &Highscore::songScores, &Highscore::songRating, &Highscore::songScoreDatas})
            *map = hx::make<hx::StringMap>();
        ASSERT_TRUE(flixel::FlxG::save->bind("scores", "assets-tests"));
        flixel::FlxG::save->erase();
    }
    // Runs before the tree member is destroyed, so the save is closed while its folder still
    // exists.
    void TearDown() override {
        flixel::FlxG::save->destroy();
        backend::Difficulty::list = {};
    }
    // Reads the file itself and not the save object, so it shows what has really been flushed. A
    // file that cannot be opened gives an empty text.
    static std::string onDisk() {
        std::ifstream in(std::filesystem::path(flixel::FlxSave::storageRoot()) / "assets-tests" / "scores.json");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static hx::Dynamic field(const hx::Ref<hx::Anon>& record, const char* name) { return record->get(name); }
    assets_test::AssetTree tree;
};

TEST_F(Scores, FullComboCodes) {
    const double nan = std::nan("");
    // Any miss count other than 0 gives code 0, even -1. Without misses, exactly 1.0 gives 3 and a
    // rating from 0 to below 1 gives 2. 1.5 lies outside both, and NaN fails every ordered
    // comparison, so these two give 1.
    const struct {
        int misses;
        double rating;
        int code;
    } cases[] = {{0, 1.0, 3}, {0, 0.99, 2}, {0, 0.0, 2}, {1, 1.0, 0}, {-1, 1.0, 0}, {0, 1.5, 1}, {0, nan, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(Highscore::calculateFC(c.misses, c.rating), c.code) << c.rating;
    EXPECT_EQ(Highscore::calculateFC(), 2);
}

TEST_F(Scores, KeysFollowTheDifficultySuffix) {
    // Index 1 is Normal, the default difficulty, which adds no suffix; index 2 adds "-hard".
    EXPECT_EQ(Highscore::formatSong("Song Name", 1), "song-name");
    EXPECT_EQ(Highscore::formatSong("Song Name", 2), "song-name-hard");
}

TEST_F(Scores, SaveScoreOnlyRaisesAndFlushes) {
    Highscore::saveScore("Song", 100, 1, 0.5);
    EXPECT_EQ(Highscore::getScore("Song", 1), 100);
    EXPECT_NE(onDisk().find("\"song\""), std::string::npos);

    Highscore::saveScore("Song", 100, 1, 0.9); // equal: nothing changes, the rating neither
    EXPECT_DOUBLE_EQ(Highscore::getRating("Song", 1), 0.5);
    Highscore::saveScore("Song", 150, 1, 0.7);
    EXPECT_EQ(Highscore::getScore("Song", 1), 150);
    EXPECT_DOUBLE_EQ(Highscore::getRating("Song", 1), 0.7);

    Highscore::saveScore("Fresh", -5, 1); // a new key takes any score, and no rating by default
    EXPECT_EQ(Highscore::getScore("Fresh", 1), -5);
    EXPECT_FALSE(Highscore::songRating->exists("fresh"));
    // Reading the missing rating stores a zero for it, which is why the same exists check is false
    // before this line and true after it.
    EXPECT_DOUBLE_EQ(Highscore::getRating("Fresh", 1), 0);
    EXPECT_TRUE(Highscore::songRating->exists("fresh"));
}

TEST_F(Scores, GettersStoreTheZeroTheyReturn) {
    EXPECT_EQ(Highscore::getScore("Unseen", 1), 0);
    EXPECT_EQ(Highscore::getWeekScore("week9", 2), 0);
    const auto* stored = flixel::FlxG::save->data->get("songScores").as<hx::StringMap>();
    ASSERT_TRUE(stored);
    EXPECT_TRUE(stored->exists("unseen"));
    // Even a read that finds nothing flushes the slot, so the new week key is already in the file.
    EXPECT_NE(onDisk().find("week9-hard"), std::string::npos);
}

TEST_F(Scores, SongDataImprovesEachFieldOnItsOwn) {
    // Neither value improves on the zeros a new record starts with: -10 is lower, and no
    // comparison with NaN holds.
    Highscore::saveSongData("Song", 1, -10, std::nan(""), 0);
    hx::Ref<hx::Anon> record = Highscore::getSongData("Song", 1);
    EXPECT_EQ(field(record, "songScore").asInt(), 0);
    EXPECT_DOUBLE_EQ(field(record, "songRating").asFloat(), 0);

    Highscore::saveSongData("Song", 1, 500, 0.8, 2);
    // The score is lower, the rating equal and the code higher, so only the code changes and the
    // record becomes 500, 0.8 and 3.
    Highscore::saveSongData("Song", 1, 300, 0.8, 3);
    record = Highscore::getSongData("Song", 1);
    EXPECT_EQ(field(record, "songScore").asInt(), 500);
    EXPECT_DOUBLE_EQ(field(record, "songRating").asFloat(), 0.8);
    EXPECT_EQ(field(record, "songFC").asInt(), 3);
    EXPECT_EQ(Highscore::getSongData("Song", 1), record); // the stored record itself

    EXPECT_EQ(field(Highscore::getSongData("Other", 1), "songScore").asInt(), 0);
    // Unlike getScore, getSongData returns a zero record for an unknown song without storing it.
    EXPECT_FALSE(Highscore::songScoreDatas->exists("other"));
}

TEST_F(Scores, ResetClearsScoreRatingAndRecord) {
    Highscore::saveScore("Song", 900, 2, 0.95);
    Highscore::saveSongData("Song", 2, 900, 0.95, 3);
    Highscore::saveWeekScore("week1", 1200, 2);
    // The reset must use the same difficulty as the saves, since the index is part of the key.
    Highscore::resetSong("Song", 2);
    Highscore::resetWeek("week1", 2);
    EXPECT_EQ(Highscore::getScore("Song", 2), 0);
    EXPECT_DOUBLE_EQ(Highscore::getRating("Song", 2), 0);
    EXPECT_EQ(field(Highscore::getSongData("Song", 2), "songScore").asInt(), 0);
    EXPECT_EQ(field(Highscore::getSongData("Song", 2), "songFC").asInt(), 0);
    EXPECT_EQ(Highscore::getWeekScore("week1", 2), 0);
}

TEST_F(Scores, WeekScoresOnlyRise) {
    // Saved without a difficulty and read back at index 0, so 0 is the default index for week
    // scores.
    Highscore::saveWeekScore("week1", 10);
    Highscore::saveWeekScore("week1", 5);
    EXPECT_EQ(Highscore::getWeekScore("week1", 0), 10);
}

TEST_F(Scores, LoadTakesTheSlotsMaps) {
    // Refs compare by identity, so the check after load shows that the map was not even replaced
    // by an equal one.
    const hx::Ref<hx::StringMap> before = Highscore::songScores;
    Highscore::load(); // none stored: the maps stay
    EXPECT_EQ(Highscore::songScores, before);

    auto stored = hx::make<hx::StringMap>();
    stored->set("x", 7);
    flixel::FlxG::save->data->set("songScores", hx::Dynamic(stored));
    // A value of the wrong kind must be passed over, not taken as a null map.
    flixel::FlxG::save->data->set("weekScores", "not a map");
    Highscore::load();
    // The map is taken over, not copied, so the scores and the save data now share one object.
    EXPECT_EQ(Highscore::songScores, stored);
    EXPECT_TRUE(Highscore::weekScores); // kept, so later changes still work
    // No result is checked here; the call would fail if load had left the week map null.
    Highscore::setWeekScore("w", 1);
}

} // namespace
