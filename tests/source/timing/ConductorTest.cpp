#include "ClockSandbox.hpp"

#include "backend/Rating.hpp"

#include <cmath>

namespace {

using backend::BPMChange;
using backend::Conductor;
using backend::Rating;
using timing_test::chart;
using timing_test::ClockSandbox;
using timing_test::SectionShape;

using ConductorTest = ClockSandbox;

TEST_F(ConductorTest, TempoSetsBeatAndStepLengths) {
    Conductor::set_bpm(120);
    EXPECT_DOUBLE_EQ(Conductor::crochet, 500);
    EXPECT_DOUBLE_EQ(Conductor::stepCrochet, 125);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 120);
    EXPECT_DOUBLE_EQ(Conductor::calculateCrochet(100), 600);
}

TEST_F(ConductorTest, ConversionsWithoutAMapUseTheCurrentTempo) {
    struct Case {
        const char* what;
        double (*convert)(double);
        double time;
        double expected;
    };
    const Case cases[] = {
        {"getStep before the start", Conductor::getStep, -600, -4},
        {"getStepRounded floors the milliseconds", Conductor::getStepRounded, 225.7, 1.5},
        {"getBeat", Conductor::getBeat, 300, 0.5},
        {"getCrotchetAtTime", Conductor::getCrotchetAtTime, 1234, 600},
        {"beatToSeconds gives milliseconds", Conductor::beatToSeconds, 1, 600},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.convert(c.time), c.expected, 1e-9) << c.what;
    EXPECT_EQ(Conductor::getBeatRounded(225.7), 0);
    EXPECT_EQ(Conductor::getBeatRounded(-225), -1);
}

TEST_F(ConductorTest, ATempoChangeTakesEffectAtTheStartOfItsSection) {
    Conductor::mapBPMChanges(chart(100, {{4.0, {}}, {4.0, 200.0}, {4.0, {}}}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    const BPMChange& change = Conductor::bpmChangeMap[0];
    EXPECT_EQ(change.stepTime, 16);
    EXPECT_DOUBLE_EQ(change.songTime, 2400);
    EXPECT_DOUBLE_EQ(change.bpm, 200);
    EXPECT_DOUBLE_EQ(change.stepCrochet, 75);

    EXPECT_DOUBLE_EQ(Conductor::getStep(3000), 24);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(2400).bpm, 200); // at the change counts
    EXPECT_EQ(Conductor::getBPMFromSeconds(2399.9).stepTime, 0);    // just before: the default
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(2399.9).bpm, 100);
    EXPECT_DOUBLE_EQ(Conductor::beatToSeconds(5), 2700);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(16).bpm, 200);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(15.9).bpm, 100);
}

TEST_F(ConductorTest, RepeatingTheTempoAddsNoChangeButChangingBackDoes) {
    Conductor::mapBPMChanges(chart(100, {{4.0, 100.0}, {4.0, 150.0}, {4.0, 150.0}, {4.0, 100.0}}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].bpm, 150);
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, 16);
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[1].bpm, 100);
    EXPECT_EQ(Conductor::bpmChangeMap[1].stepTime, 48);
    // 16 steps at 150 ms, then 32 at 100 ms.
    EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[1].songTime, 16 * 150 + 32 * 100);
}

TEST_F(ConductorTest, SectionLengthsRoundToTheNearestWholeStepHalvesUp) {
    // 2.6 beats are 10.4 steps, 2.625 are 10.5: the change after them shows the count.
    struct Case {
        double beats;
        int steps;
    };
    for (const Case c : {Case{2.6, 10}, Case{2.625, 11}, Case{4, 16}, Case{0.1, 0}}) {
        Conductor::mapBPMChanges(chart(100, {{c.beats, {}}, {4.0, 200.0}}));
        ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
        EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, c.steps) << c.beats;
        EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, c.steps * 150.0) << c.beats;
    }
}

TEST_F(ConductorTest, OfTwoChangesAtOneTimeTheLaterWins) {
    Conductor::bpmChangeMap = {{8, 1000, 120, 125}, {8, 1000, 180, 60.0 / 180 * 1000 / 4}};
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(1000).bpm, 180);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(8).bpm, 180);
}

TEST_F(ConductorTest, ADefaultEntryFollowsTheCurrentTempo) {
    Conductor::set_bpm(120);
    const BPMChange fallback = Conductor::getBPMFromSeconds(-5);
    EXPECT_EQ(fallback.stepTime, 0);
    EXPECT_DOUBLE_EQ(fallback.songTime, 0);
    EXPECT_DOUBLE_EQ(fallback.bpm, 120);
    EXPECT_DOUBLE_EQ(fallback.stepCrochet, 125);
}

TEST_F(ConductorTest, AnEntryWithoutATimeIsNeverSelected) {
    auto entry = hx::make<hx::Anon>();
    entry->set("bpm", hx::Dynamic(200.0));
    entry->set("stepCrochet", hx::Dynamic(75.0));
    Conductor::bpmChangeMap = {hx::Convert<BPMChange>::from(hx::Dynamic(entry))};
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(1e9).bpm, 100);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(1e9).bpm, 100);
}

TEST_F(ConductorTest, SectionBeatsDefaultToFour) {
    const auto song = chart(100, {{3.0, {}}, {{}, {}}});
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(song, 0), 3);
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(song, 1), 4); // no field
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(song, 2), 4); // past the end
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(nullptr, 0), 4);
}

TEST_F(ConductorTest, AChartWithoutSectionsMapsNoChanges) {
    Conductor::bpmChangeMap = {{4, 1, 2, 3}};
    auto song = chart(150, {});
    song->set("notes", hx::Dynamic());
    Conductor::mapBPMChanges(song);
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
}

class JudgeNoteTest : public ClockSandbox {
protected:
    static hx::Ref<Rating> grade(const char* name, std::optional<int> window) {
        auto rating = hx::make<Rating>(name);
        rating->hitWindow = window;
        return rating;
    }
    static const char* judged(const hx::Ref<hx::Array>& table, double diff) {
        const hx::Ref<Rating> rating = Conductor::judgeNote(table, diff);
        return rating ? rating->name.c_str() : "none";
    }
};

TEST_F(JudgeNoteTest, TheFirstWindowHoldingTheErrorWinsAndTheLastCatchesTheRest) {
    const auto table = hx::Array::of(std::vector<hx::Ref<Rating>>{grade("sick", 45), grade("unset", std::nullopt),
                                                                  grade("good", 90), grade("shit", 10)});
    struct Case {
        double diff;
        const char* expected;
    };
    const Case cases[] = {{0, "sick"}, {45, "sick"}, {45.01, "good"}, {90, "good"}, {90.5, "shit"}, {5000, "shit"}};
    for (const Case& c : cases)
        EXPECT_STREQ(judged(table, c.diff), c.expected) << c.diff;
}

TEST_F(JudgeNoteTest, SmallTables) {
    EXPECT_STREQ(judged(hx::make<hx::Array>(), 0), "none");
    const auto one = hx::Array::of(std::vector<hx::Ref<Rating>>{grade("only", 1)});
    EXPECT_STREQ(judged(one, 999), "only");
}

} // namespace
