// Difficulty lists from week files and the chart-file suffixes.
#include "backend/Difficulty.hpp"
#include "backend/WeekData.hpp"
#include "hx/Anon.hpp"

#include <gtest/gtest.h>

using backend::Difficulty;

namespace {

class Difficulties : public testing::Test {
protected:
    // Both values are static, so a changed default or list would otherwise carry over into the
    // next test.
    void TearDown() override {
        Difficulty::defaultDifficulty = "Normal";
        Difficulty::list = {};
    }
};

// A null argument leaves the field out altogether, which stands for a week file without a
// difficulties entry.
hx::Ref<backend::WeekData> weekWith(const hx::Dynamic& difficulties) {
    auto file = hx::make<hx::Anon>();
    if (!difficulties.isNull()) file->set("difficulties", difficulties);
    return hx::make<backend::WeekData>(file, "w");
}

TEST_F(Difficulties, LoadedFromAWeekWithItsTrimmingRules) {
    const std::vector<hx::String> before = {"Before"};
    // The first entry follows its own rule: in " Easy ,Hard" it keeps its trailing space, while
    // Normal in the row above is trimmed on both sides. Rows that want "before" show input that
    // leaves the current list untouched.
    struct Case {
        hx::Dynamic difficulties;
        std::vector<hx::String> want;
    } cases[] = {
        {"Easy, Normal ,Hard", {"Easy", "Normal", "Hard"}},
        {" Easy ,Hard", {"Easy ", "Hard"}},
        {"Easy,,Hard,", {"Easy", "Hard"}},
        {",Hard,", {"Hard"}},
        {",,Hard", before},
        {"   ", before},
        {"", Difficulty::defaultList},
        {hx::Dynamic(), Difficulty::defaultList},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulties.toString().str());
        // Set again for each row, so a result left by the previous row cannot pass for an
        // untouched list.
        Difficulty::list = before;
        Difficulty::loadFromWeek(weekWith(c.difficulties));
        EXPECT_EQ(Difficulty::list, c.want);
    }
}

TEST_F(Difficulties, SuffixesAndNames) {
    Difficulty::resetList();
    EXPECT_EQ(Difficulty::getFilePath(0), "-easy");
    EXPECT_EQ(Difficulty::getFilePath(1), "");
    EXPECT_EQ(Difficulty::getFilePath(2), "-hard");
    // An index past the end gives a null name, which joins to the dash as the text "null".
    EXPECT_EQ(Difficulty::getFilePath(5), "-null");
    EXPECT_TRUE(Difficulty::getString(5).isNull());
    EXPECT_EQ(Difficulty::getString(), "Normal"); // the chosen difficulty starts at 1

    Difficulty::copyFrom({"normal", "Mr. Big Deal"});
    // The default is matched by exact case: "normal" is not "Normal", so it gets a suffix.
    EXPECT_EQ(Difficulty::getFilePath(0), "-normal");
    EXPECT_EQ(Difficulty::getFilePath(1), "-mr-big-deal");

    Difficulty::resetList();
    Difficulty::defaultDifficulty = "Hard";
    // The default is found by name, not position, so the empty suffix moves from index 1 to index
    // 2.
    EXPECT_EQ(Difficulty::getFilePath(2), "");
    EXPECT_EQ(Difficulty::getFilePath(1), "-normal");
}

TEST_F(Difficulties, ListsAreCopies) {
    std::vector<hx::String> mine = {"A"};
    Difficulty::copyFrom(mine);
    mine.push_back("B");
    EXPECT_EQ(Difficulty::list.size(), 1u);
}

} // namespace
