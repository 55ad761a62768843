/*
 * Checks the song clock's conversions between milliseconds, steps and beats, the tempo map it
 * builds from a chart or takes from a script, and the rating chosen for a timing error. The clock
 * is static state, so a test starts from the sandbox's 100 BPM, where a beat is 600 ms and a step
 * 150 ms, with an empty map. Tests then fill the map through mapBPMChanges, by direct assignment
 * or by name through reflection, and ask the lookups for the entry in force. The rating tests pass
 * their own tables and need no map.
 */
#include "ClockSandbox.hpp"

#include "backend/Rating.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"

#include <cmath>
#include <limits>

namespace {

using backend::BPMChange;
using backend::Conductor;
using backend::Rating;
using timing_test::chart;
using timing_test::ClockSandbox;
using timing_test::SectionShape;

using ConductorTest = ClockSandbox;

// A beat lasts 60000 / BPM milliseconds and a step is a quarter of it: 120 BPM gives 500 and 125.
// calculateCrochet takes its tempo as an argument, so 100 gives 600 while the clock is at 120.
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
    // At 150 ms a step, -600 ms is step -4 and 300 ms is two steps, half a beat. The rounded form
    // drops the fraction of the milliseconds first: 225.7 becomes 225, which is 1.5 steps.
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
    // Rounding goes down, not towards zero: -225 ms is -0.375 beats and belongs to beat -1, so
    // time just before the start does not share beat 0.
    EXPECT_EQ(Conductor::getBeatRounded(-225), -1);
}

TEST_F(ConductorTest, ATempoChangeTakesEffectAtTheStartOfItsSection) {
    // The first section's 16 steps at 150 ms put the change at step 16, 2400 ms; from there a step
    // lasts 15000 / 200 = 75 ms.
    Conductor::mapBPMChanges(chart(100, {{4.0, {}}, {4.0, 200.0}, {4.0, {}}}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
    const BPMChange& change = Conductor::bpmChangeMap[0];
    EXPECT_EQ(change.stepTime, 16);
    EXPECT_DOUBLE_EQ(change.songTime, 2400);
    EXPECT_DOUBLE_EQ(change.bpm, 200);
    EXPECT_DOUBLE_EQ(change.stepCrochet, 75);

    // Steps count on from the change: 16 + (3000 - 2400) / 75 = 24.
    EXPECT_DOUBLE_EQ(Conductor::getStep(3000), 24);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(2400).bpm, 200); // at the change counts
    EXPECT_EQ(Conductor::getBPMFromSeconds(2399.9).stepTime, 0);    // just before: the default
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(2399.9).bpm, 100);
    // Beat 5 is step 20, four steps past the change: 2400 + 4 * 75 = 2700 ms.
    EXPECT_DOUBLE_EQ(Conductor::beatToSeconds(5), 2700);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(16).bpm, 200);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(15.9).bpm, 100);
}

TEST_F(ConductorTest, RepeatingTheTempoAddsNoChangeButChangingBackDoes) {
    // A section's tempo is compared with the one in force before it, not with the chart's opening
    // tempo. So 100 at the start and the second 150 add nothing, while the return to 100 at step
    // 48 needs an entry, or later steps would keep the length they have at 150 BPM.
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
    // The change's time comes from the rounded steps, not the raw beats: 2.625 beats land on 11 *
    // 150 = 1650 ms, not 1575. At 0.1 beats the first section has no steps left and the change
    // falls at time 0.
    for (const Case c : {Case{2.6, 10}, Case{2.625, 11}, Case{4, 16}, Case{0.1, 0}}) {
        Conductor::mapBPMChanges(chart(100, {{c.beats, {}}, {4.0, 200.0}}));
        ASSERT_EQ(Conductor::bpmChangeMap.size(), 1u);
        EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, c.steps) << c.beats;
        EXPECT_DOUBLE_EQ(Conductor::bpmChangeMap[0].songTime, c.steps * 150.0) << c.beats;
    }
}

TEST_F(ConductorTest, OfTwoChangesAtOneTimeTheLaterWins) {
    // Both entries qualify at exactly 1000 ms and at step 8, so a search that stopped at the first
    // match would answer 120.
    Conductor::bpmChangeMap = {{8, 1000, 120, 125}, {8, 1000, 180, 60.0 / 180 * 1000 / 4}};
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(1000).bpm, 180);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(8).bpm, 180);
}

TEST_F(ConductorTest, ADefaultEntryFollowsTheCurrentTempo) {
    Conductor::set_bpm(120);
    // With nothing in the map to select, the lookup answers with an entry at step 0 and time 0
    // that carries the tempo of the moment.
    const BPMChange fallback = Conductor::getBPMFromSeconds(-5);
    EXPECT_EQ(fallback.stepTime, 0);
    EXPECT_DOUBLE_EQ(fallback.songTime, 0);
    EXPECT_DOUBLE_EQ(fallback.bpm, 120);
    EXPECT_DOUBLE_EQ(fallback.stepCrochet, 125);
}

TEST_F(ConductorTest, AnEntryWithoutATimeIsNeverSelected) {
    auto entry = hx::make<hx::Anon>();
    // The record has a tempo but neither stepTime nor songTime. Were the missing fields read as 0,
    // its 200 BPM would apply from the start of the song.
    entry->set("bpm", hx::Dynamic(200.0));
    entry->set("stepCrochet", hx::Dynamic(75.0));
    Conductor::bpmChangeMap = {hx::Convert<BPMChange>::from(hx::Dynamic(entry))};
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(1e9).bpm, 100);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(1e9).bpm, 100);
}

TEST_F(ConductorTest, SectionBeatsDefaultToFour) {
    // The empty braces leave an optional unset, so the second section gets no sectionBeats field
    // at all. A missing field, a missing section and a null song share one answer.
    const auto song = chart(100, {{3.0, {}}, {{}, {}}});
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(song, 0), 3);
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(song, 1), 4); // no field
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(song, 2), 4); // past the end
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(nullptr, 0), 4);
}

TEST_F(ConductorTest, AChartWithoutSectionsMapsNoChanges) {
    // The leftover entry shows that mapping empties the old map even when notes is null; otherwise
    // the last song's tempo changes would stay in force.
    Conductor::bpmChangeMap = {{4, 1, 2, 3}};
    auto song = chart(150, {});
    song->set("notes", hx::Dynamic());
    Conductor::mapBPMChanges(song);
    EXPECT_TRUE(Conductor::bpmChangeMap.empty());
}

// A map a script writes by name, in any order: the last entry in list order at or before the
// time wins.
hx::Dynamic change(int step, double time, double bpm) {
    // stepCrochet is worked out from bpm so that the record agrees with itself: 200 gives 60 / 200
    // * 1000 / 4 = 75 ms.
    auto record = hx::make<hx::Anon>();
    record->set("stepTime", hx::Dynamic(step));
    record->set("songTime", hx::Dynamic(time));
    record->set("bpm", hx::Dynamic(bpm));
    record->set("stepCrochet", hx::Dynamic(60 / bpm * 1000 / 4));
    return hx::Dynamic(record);
}

// Writes through the class's registered name, so the array of loose records is converted into
// BPMChange entries on the way. A failed ASSERT_TRUE leaves only this helper, not the test that
// called it.
void setMapByName(std::vector<hx::Dynamic> entries) {
    hx::Class* cls = hx::Type::resolveClass("backend.Conductor");
    ASSERT_TRUE(cls);
    hx::Reflect::setField(hx::Dynamic(cls), "bpmChangeMap", hx::Dynamic(hx::make<hx::Array>(std::move(entries))));
}

TEST_F(ConductorTest, AScriptsMapOutOfOrderIsWalkedInListOrder) {
    // At 1500 ms the answer is 300 (the later entry in the list), not 50.
    setMapByName({change(0, 0, 50), change(32, 2000, 200), change(16, 1000, 300)});
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 3u);
    EXPECT_FALSE(Conductor::bpmChangeMap.timesInOrder());
    EXPECT_FALSE(Conductor::bpmChangeMap.stepsInOrder());
    struct Case {
        double time;
        double bpm;
    };
    // From 2000 ms on all three entries qualify, yet 300 beats 200 because it stands last in the
    // list; the largest time does not decide.
    for (const Case c : {Case{-1, 100}, Case{0, 50}, Case{999, 50}, Case{1000, 300}, Case{1500, 300},
                         Case{2000, 300}, Case{2500, 300}})
        EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(c.time).bpm, c.bpm) << c.time;
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(24).bpm, 300);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(40).bpm, 300);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(8).bpm, 50);

    // Only the times out of order: the steps are still searched by halving, and agree.
    setMapByName({change(0, 0, 50), change(16, 2000, 200), change(32, 1000, 300)});
    // Times and steps have separate order flags, since one can be sorted when the other is not:
    // here the times run 0, 2000, 1000 and the steps 0, 16, 32.
    EXPECT_FALSE(Conductor::bpmChangeMap.timesInOrder());
    EXPECT_TRUE(Conductor::bpmChangeMap.stepsInOrder());
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(1500).bpm, 300);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(20).bpm, 200);

    // Read back by name, the list keeps its order.
    const hx::Dynamic read = hx::Reflect::field(hx::Dynamic(hx::Type::resolveClass("backend.Conductor")), "bpmChangeMap");
    ASSERT_TRUE(read.as<hx::Array>());
    EXPECT_DOUBLE_EQ(hx::Reflect::field(read.as<hx::Array>()->items[2], "songTime").asFloat(), 1000);
}

TEST_F(ConductorTest, TheOrderFollowsEveryReplacementAndAppend) {
    // The lookups depend on knowing whether the map is in order, so that answer has to stay right
    // through mapping, push_back, assignment and clear alike.
    Conductor::mapBPMChanges(chart(100, {{4.0, {}}, {4.0, 200.0}, {4.0, 150.0}}));
    EXPECT_TRUE(Conductor::bpmChangeMap.timesInOrder());
    EXPECT_TRUE(Conductor::bpmChangeMap.stepsInOrder());
    // An entry appended before the last one: the list is walked from then on.
    Conductor::bpmChangeMap.push_back({8, 1200, 300, 50});
    EXPECT_FALSE(Conductor::bpmChangeMap.timesInOrder());
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(5000).bpm, 300);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(100).bpm, 300);
    // A new chart's map is in order again.
    Conductor::mapBPMChanges(chart(100, {{4.0, {}}, {4.0, 200.0}}));
    EXPECT_TRUE(Conductor::bpmChangeMap.timesInOrder());
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(5000).bpm, 200);
    // Equal steps still count as in order; only a decrease breaks it, as from 500 to 100 in the
    // times.
    Conductor::bpmChangeMap = {{0, 500, 120, 125}, {0, 100, 180, 60.0 / 180 * 1000 / 4}};
    EXPECT_FALSE(Conductor::bpmChangeMap.timesInOrder());
    EXPECT_TRUE(Conductor::bpmChangeMap.stepsInOrder());
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(600).bpm, 180);
    Conductor::bpmChangeMap.clear();
    EXPECT_TRUE(Conductor::bpmChangeMap.timesInOrder());
}

TEST_F(ConductorTest, EntriesWithoutATimeAndNaNTimesSelectNothing) {
    auto untimed = hx::make<hx::Anon>();
    untimed->set("bpm", hx::Dynamic(999.0));
    // An entry without times between two with them: the rest are still found.
    setMapByName({change(0, 0, 50), hx::Dynamic(untimed), change(16, 1000, 300)});
    // The untimed entry breaks the order, so the lookup has to walk past it instead of stopping
    // there: at 1e12 the entry behind it still wins.
    EXPECT_FALSE(Conductor::bpmChangeMap.timesInOrder());
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(1e12).bpm, 300);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(500).bpm, 50);
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(1e12).bpm, 300);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with any time, so no entry is at or before it and the current tempo
    // answers. The map is out of order here and in order below, which covers both ways of
    // searching.
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(nan).bpm, 100);
    Conductor::mapBPMChanges(chart(100, {{4.0, {}}, {4.0, 200.0}}));
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromSeconds(nan).bpm, 100); // in order: the same answer
    EXPECT_DOUBLE_EQ(Conductor::getBPMFromStep(nan).bpm, 100);
}

// Absurd section lengths give defined maps: clamped steps, sums in 64 bits, NaN as 4 beats.
TEST_F(ConductorTest, AbsurdSectionBeatsGiveDefinedMaps) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int most = std::numeric_limits<int>::max();
    constexpr int least = std::numeric_limits<int>::min();
    // Converting a double outside int's range is undefined in C++, so such lengths have to be
    // limited first. NaN has no nearest bound and becomes 4 beats, 16 steps.
    EXPECT_EQ(Conductor::sectionSteps(1e300), most);
    EXPECT_EQ(Conductor::sectionSteps(inf), most);
    EXPECT_EQ(Conductor::sectionSteps(-inf), least);
    EXPECT_EQ(Conductor::sectionSteps(nan), 16);
    EXPECT_EQ(Conductor::sectionSteps(2.625), 11);

    Conductor::mapBPMChanges(chart(100, {{1e300, {}}, {1e300, {}}, {1e300, 200.0}, {4.0, 150.0}}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    // Three sections of the whole Int range each: held below the "no step" mark.
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, most - 1);
    EXPECT_TRUE(std::isfinite(Conductor::bpmChangeMap[0].songTime));
    EXPECT_TRUE(Conductor::bpmChangeMap.timesInOrder());

    // Only the stored step is limited, not the running total: 16 + 2147483647 = 2147483663 is
    // stored as 2147483646, but adding -2147483648 to the full total gives 15. A limited total
    // would have given -2.
    Conductor::mapBPMChanges(chart(100, {{nan, {}}, {inf, {}}, {-inf, 200.0}, {-1e300, 150.0}}));
    ASSERT_EQ(Conductor::bpmChangeMap.size(), 2u);
    // 16 + the whole range, held in range; then the whole negative range taken off again.
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, most - 1);
    EXPECT_EQ(Conductor::bpmChangeMap[1].stepTime, 15);
    EXPECT_DOUBLE_EQ(Conductor::getSectionBeats(chart(100, {{nan, {}}}), 0), 4);

    // A script's entry with a step far out of range.
    setMapByName({change(0, 0, 50)});
    auto far = hx::make<hx::Anon>();
    far->set("stepTime", hx::Dynamic(1e300));
    far->set("songTime", hx::Dynamic(-inf));
    far->set("bpm", hx::Dynamic(10.0));
    Conductor::bpmChangeMap = {hx::Convert<BPMChange>::from(hx::Dynamic(far))};
    // Conversion from a record limits the step too, and keeps it below noStep so that a huge step
    // is not mistaken for a missing one.
    EXPECT_EQ(Conductor::bpmChangeMap[0].stepTime, BPMChange::noStep - 1);
    EXPECT_EQ(Conductor::getBeatRounded(1e300), most);
    Conductor::bpmChangeMap.clear();
    EXPECT_EQ(Conductor::getBeatRounded(1e300), most);
    EXPECT_EQ(Conductor::getBeatRounded(-1e300), least);
}

class JudgeNoteTest : public ClockSandbox {
protected:
    static hx::Ref<Rating> grade(const char* name, std::optional<int> window) {
        auto rating = hx::make<Rating>(name);
        rating->hitWindow = window;
        return rating;
    }
    // Turns a null result into "none" so that a failure prints a word. The pointer refers to text
    // owned by the rating, so the table must keep that rating alive while the caller compares.
    static const char* judged(const hx::Ref<hx::Array>& table, double diff) {
        const hx::Ref<Rating> rating = Conductor::judgeNote(table, diff);
        return rating ? rating->name.c_str() : "none";
    }
};

TEST_F(JudgeNoteTest, TheFirstWindowHoldingTheErrorWinsAndTheLastCatchesTheRest) {
    // The window's edge is inclusive: 45 is still "sick". At 45.01 the rating without a window is
    // passed over and "good" takes it. The last entry's own window of 10 plays no part, so 90.5
    // still ends there.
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
    // A single entry is also the last one, so it takes an error of 999 despite its window of 1.
    const auto one = hx::Array::of(std::vector<hx::Ref<Rating>>{grade("only", 1)});
    EXPECT_STREQ(judged(one, 999), "only");
}

} // namespace
