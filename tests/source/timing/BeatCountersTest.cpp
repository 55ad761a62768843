// The counters and hooks of the beat-driven state and sub-state, driven by the song clock
// alone (no game loop: update is called directly).
#include "ClockSandbox.hpp"

#include "backend/MusicBeatState.hpp"
#include "backend/MusicBeatSubstate.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/util/FlxSave.hpp"

#include <cmath>
#include <limits>

namespace {

using backend::Conductor;
using backend::MusicBeatState;
using backend::MusicBeatSubstate;
using states::PlayState;
using timing_test::plainChart;

struct Hooks {
    std::vector<int> steps; // curStep at each stepHit
    std::vector<int> beats; // curBeat at each beatHit
    int sections = 0;
};

class ProbeState : public MusicBeatState {
public:
    Hooks hooks;
    void stepHit() override {
        hooks.steps.push_back(curStep);
        MusicBeatState::stepHit();
    }
    void beatHit() override {
        hooks.beats.push_back(curBeat);
        MusicBeatState::beatHit();
    }
    void sectionHit() override {
        ++hooks.sections;
        MusicBeatState::sectionHit();
    }
};

class ProbeSubstate : public MusicBeatSubstate {
public:
    Hooks hooks;
    void stepHit() override {
        hooks.steps.push_back(curStep);
        MusicBeatSubstate::stepHit();
    }
    void beatHit() override { hooks.beats.push_back(curBeat); }
    void sectionHit() override { ++hooks.sections; }
};

class BeatCountersTest : public timing_test::ClockSandbox {
protected:
    void SetUp() override {
        ClockSandbox::SetUp();
        // The state writes the full-screen flag into the main slot: give it an unbound one.
        save_ = flixel::FlxG::save;
        flixel::FlxG::save = hx::make<flixel::FlxSave>();
        timePassed_ = MusicBeatState::timePassedOnState;
    }
    void TearDown() override {
        MusicBeatState::timePassedOnState = timePassed_;
        flixel::FlxG::save = save_;
        ClockSandbox::TearDown();
    }

    // Puts the clock at `step` and runs one frame of the state.
    template <class S> static void frameAt(S& state, int step) {
        Conductor::songPosition = timeOfStep(step);
        state.update(1.0 / 60);
    }

private:
    hx::Ref<flixel::FlxSave> save_;
    double timePassed_ = 0;
};

TEST_F(BeatCountersTest, OneFrameFiresAtMostOneStepAndBeatsOnlyThroughIt) {
    struct Case {
        const char* what;
        int from, to;
        std::vector<int> steps, beats;
        int sections, curSection, stepsToDo;
    };
    const Case cases[] = {
        {"3 to 5: one stepHit, no beat", 3, 5, {5}, {}, 0, 0, 16},
        {"3 to 41: one step, two sections", 3, 41, {41}, {}, 2, 2, 48},
        {"forward onto 16", 3, 16, {16}, {4}, 1, 1, 32},
        {"back from 5 to 4 fires step and beat", 5, 4, {4}, {1}, 0, 0, 16},
        {"back from 40 to 20 recounts quietly", 40, 20, {20}, {5}, 0, 1, 32},
        {"back to step 0 fires nothing", 1, 0, {}, {}, 0, 0, 16},
        {"back to a negative step leaves the section", 40, -8, {}, {}, 0, 2, 48},
    };
    for (const Case& c : cases) {
        PlayState::SONG = plainChart(8);
        auto state = hx::make<ProbeState>();
        frameAt(*state, c.from);
        state->hooks = {};
        frameAt(*state, c.to);
        EXPECT_EQ(state->hooks.steps, c.steps) << c.what;
        EXPECT_EQ(state->hooks.beats, c.beats) << c.what;
        EXPECT_EQ(state->hooks.sections, c.sections) << c.what;
        EXPECT_EQ(state->curSection, c.curSection) << c.what;
        EXPECT_EQ(state->stepsToDo, c.stepsToDo) << c.what;
    }
}

TEST_F(BeatCountersTest, AStillClockFiresNothing) {
    auto state = hx::make<ProbeState>();
    frameAt(*state, 7);
    state->hooks = {};
    frameAt(*state, 7);
    EXPECT_TRUE(state->hooks.steps.empty());
}

TEST_F(BeatCountersTest, ANegativeMultipleOfFourIsABeat) {
    auto state = hx::make<ProbeState>();
    frameAt(*state, -3);
    state->hooks = {};
    frameAt(*state, -4);
    // Below step 1 there is no stepHit, so no beat either.
    EXPECT_TRUE(state->hooks.steps.empty());
    state->curStep = -4;
    state->stepHit();
    EXPECT_EQ(state->hooks.beats, std::vector<int>{-1});
}

TEST_F(BeatCountersTest, TheNoteOffsetShiftsThePositionNotTheTempoLookup) {
    backend::ClientPrefs::data->noteOffset = 100;
    struct Case {
        double position;
        int step;
        double decStep;
    };
    for (const Case c : {Case{100, 0, 0}, Case{0, -1, -100.0 / 150}, Case{250, 1, 1}}) {
        auto state = hx::make<ProbeState>();
        Conductor::songPosition = c.position;
        state->updateCurStep();
        state->updateBeat();
        EXPECT_EQ(state->curStep, c.step) << c.position;
        EXPECT_NEAR(state->curDecStep, c.decStep, 1e-9) << c.position;
        EXPECT_DOUBLE_EQ(state->curDecBeat, c.decStep * 0.25);
    }
    // A change found at the unshifted time: at 2400 ms the 200 BPM entry applies, and the
    // offset counts in its 75 ms steps.
    Conductor::mapBPMChanges(timing_test::chart(100, {{4.0, {}}, {4.0, 200.0}}));
    Conductor::songPosition = 2400;
    auto state = hx::make<ProbeState>();
    state->updateCurStep();
    EXPECT_NEAR(state->curDecStep, 16 - 100.0 / 75, 1e-9);
    EXPECT_EQ(state->curStep, 14);
}

TEST_F(BeatCountersTest, SectionsFollowTheirOwnLengths) {
    PlayState::SONG = timing_test::chart(100, {{2.0, {}}, {{}, {}}, {2.625, {}}});
    auto state = hx::make<ProbeState>();
    frameAt(*state, 8);
    EXPECT_EQ(state->curSection, 1);
    EXPECT_EQ(state->stepsToDo, 8 + 16);
    frameAt(*state, 30);
    EXPECT_EQ(state->curSection, 2);
    EXPECT_EQ(state->stepsToDo, 24 + 11);
    // Past the chart the sections count four beats each.
    frameAt(*state, 40);
    EXPECT_EQ(state->curSection, 3);
    EXPECT_EQ(state->stepsToDo, 51);
}

// Sections of 1e300, inf and NaN beats, and a clock far past any step: the counters stay in
// the Int range and a frame ends.
TEST_F(BeatCountersTest, AbsurdSectionsAndClocksGiveDefinedCounters) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr int most = std::numeric_limits<int>::max();
    PlayState::SONG = timing_test::chart(100, {{nan, {}}, {1e300, {}}, {inf, {}}, {-inf, {}}});
    auto state = hx::make<ProbeState>();
    frameAt(*state, 20); // NaN counts as four beats
    EXPECT_EQ(state->curSection, 1);
    EXPECT_EQ(state->stepsToDo, most); // saturated, not wrapped
    Conductor::songPosition = 1e300;
    state->update(1.0 / 60);
    EXPECT_EQ(state->curStep, most);
    EXPECT_EQ(state->curBeat, most / 4);
    EXPECT_EQ(state->stepsToDo, most);
    // Backwards: counted again from the start, saturating on the way.
    frameAt(*state, 3);
    EXPECT_EQ(state->curSection, 0);
    EXPECT_EQ(state->stepsToDo, 16);
    Conductor::songPosition = nan;
    state->update(1.0 / 60);
    EXPECT_EQ(state->curStep, 0);
}

// Past the chart's end all sections have the default length: a clock far ahead passes them in
// one step with one hook, where the sections of the chart each get theirs.
TEST_F(BeatCountersTest, SectionsAfterTheChartArePassedAtOnce) {
    PlayState::SONG = plainChart(2);
    auto state = hx::make<ProbeState>();
    frameAt(*state, 40); // one section after the chart
    EXPECT_EQ(state->curSection, 2);
    EXPECT_EQ(state->stepsToDo, 48);
    EXPECT_EQ(state->hooks.sections, 2);
    frameAt(*state, 40 + 16 * 5);
    EXPECT_EQ(state->curSection, 7);
    EXPECT_EQ(state->stepsToDo, 128);
    EXPECT_EQ(state->hooks.sections, 3);
    Conductor::songPosition = 1e300; // the step saturates
    state->update(1.0 / 60);
    EXPECT_EQ(state->curSection, (std::numeric_limits<int>::max() - 128) / 16 + 8);
    EXPECT_EQ(state->hooks.sections, 4);
}

TEST_F(BeatCountersTest, WithoutAChartTheCountersRunButSectionsStay) {
    auto state = hx::make<ProbeSubstate>();
    frameAt(*state, 100);
    EXPECT_EQ(state->curStep, 100);
    EXPECT_EQ(state->curBeat, 25);
    EXPECT_EQ(state->curSection, 0);
    EXPECT_EQ(state->hooks.sections, 0);
}

TEST_F(BeatCountersTest, APauseOpenedAtStep100CatchesUpInOneFrame) {
    PlayState::SONG = plainChart(20);
    auto pause = hx::make<ProbeSubstate>();
    frameAt(*pause, 100);
    EXPECT_EQ(pause->hooks.steps, std::vector<int>{100});
    EXPECT_EQ(pause->hooks.beats, std::vector<int>{25});
    EXPECT_EQ(pause->hooks.sections, 6);
    EXPECT_EQ(pause->curSection, 6);
    EXPECT_EQ(pause->stepsToDo, 112);
}

TEST_F(BeatCountersTest, TimeOnStateCountsOnlyForSubstatesThatHoldTheirState) {
    MusicBeatState::timePassedOnState = 0;
    auto state = hx::make<ProbeState>();
    state->update(0.25);
    EXPECT_DOUBLE_EQ(MusicBeatState::timePassedOnState, 0.25);
    auto holding = hx::make<ProbeSubstate>();
    holding->update(0.5);
    EXPECT_DOUBLE_EQ(MusicBeatState::timePassedOnState, 0.75);
    auto passing = hx::make<ProbeSubstate>();
    passing->persistentUpdate = true;
    passing->update(0.5);
    EXPECT_DOUBLE_EQ(MusicBeatState::timePassedOnState, 0.75);
}

TEST_F(BeatCountersTest, TheFullScreenFlagGoesIntoTheMainSlotEveryFrame) {
    flixel::FlxG::save->data = hx::make<hx::Anon>();
    auto state = hx::make<ProbeState>();
    state->update(0);
    EXPECT_TRUE(flixel::FlxG::save->data->get("fullscreen").isBool());
}

} // namespace
