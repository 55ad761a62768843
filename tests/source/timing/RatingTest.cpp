/*
 * Checks the grades given to hits: their default values, where their hit windows come from and how
 * scripts read them. A grade is built from a name, which picks its window out of the preferences,
 * and loadDefault() returns a new table of four grades.
 */
#include "ClockSandbox.hpp"

#include "backend/Rating.hpp"
#include "hx/Reflect.hpp"

namespace {

using backend::ClientPrefs;
using backend::Rating;

using RatingTest = timing_test::ClockSandbox;

// Returns a reference to the grade the table holds, so a write such as hits = 12 changes the
// table's own entry.
Rating& at(const hx::Ref<hx::Array>& table, int i) {
    return *table->get(i).as<Rating>();
}

TEST_F(RatingTest, TheDefaultTableInOrder) {
    struct Row {
        const char* name;
        std::optional<int> window;
        double ratingMod;
        int score;
        bool noteSplash;
    };
    const Row rows[] = {{"sick", 45, 1, 350, true},
                        {"good", 90, 0.67, 200, false},
                        {"bad", 135, 0.34, 100, false},
                        {"shit", std::nullopt, 0, 50, false}};
    const auto table = Rating::loadDefault();
    ASSERT_EQ(table->get_length(), 4);
    for (int i = 0; i < 4; ++i) {
        const Rating& r = at(table, i);
        EXPECT_EQ(r.name, rows[i].name);
        EXPECT_EQ(r.image, r.name);
        EXPECT_EQ(r.hitWindow, rows[i].window) << rows[i].name;
        EXPECT_DOUBLE_EQ(r.ratingMod, rows[i].ratingMod) << rows[i].name;
        EXPECT_EQ(r.score, rows[i].score) << rows[i].name;
        EXPECT_EQ(r.noteSplash, rows[i].noteSplash) << rows[i].name;
        EXPECT_EQ(r.hits, 0);
    }
}

TEST_F(RatingTest, WindowsAreReadByNameWhenEachGradeIsBuilt) {
    ClientPrefs::data->goodWindow = 70;
    const Rating good("good");
    ClientPrefs::data->goodWindow = 20; // too late for the grade already built
    EXPECT_EQ(good.hitWindow, 70);
    EXPECT_EQ(Rating("good").hitWindow, 20);
    // No preference belongs to this name, so the window stays unset and construction still
    // succeeds.
    EXPECT_EQ(Rating("marvelous").hitWindow, std::nullopt);
}

// The name does not affect these values: this grade scores 350, while "good" from loadDefault()
// scores 200, so the table has to set them itself.
TEST_F(RatingTest, TheConstructorAloneGivesTheTopGradesValues) {
    const Rating good("good");
    EXPECT_DOUBLE_EQ(good.ratingMod, 1);
    EXPECT_EQ(good.score, 350);
    EXPECT_TRUE(good.noteSplash);
}

TEST_F(RatingTest, EveryTableCountsItsOwnHits) {
    const auto first = Rating::loadDefault();
    const auto second = Rating::loadDefault();
    at(first, 0).hits = 12;
    EXPECT_NE(first->get(0).asObject(), second->get(0).asObject());
    EXPECT_EQ(at(second, 0).hits, 0);
}

TEST_F(RatingTest, ScriptsSeeAnUnsetWindowAsNull) {
    const auto table = Rating::loadDefault();
    // An unset window must reach reflection as null, not as 0, which would read as a real window.
    EXPECT_TRUE(hx::Reflect::getProperty(table->get(3), "hitWindow").isNull());
    EXPECT_EQ(hx::Reflect::getProperty(table->get(0), "hitWindow").asInt(), 45);
}

} // namespace
