// What the beat-driven state does besides counting: its camera, the mod-list refresh flag,
// the stages it forwards to and the cast of the current state.
#include "ClockSandbox.hpp"

#include "backend/BaseStage.hpp"
#include "backend/KavroCamera.hpp"
#include "backend/Mods.hpp"
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

namespace timing_test {

// A code stage counting the hooks it hears.
class FakeStage : public backend::BaseStage {
public:
    int updates = 0, steps = 0, beats = 0, sections = 0;

    void update(double) override { ++updates; }
    void stepHit() override { ++steps; }
    void beatHit() override { ++beats; }
    void sectionHit() override { ++sections; }
};


} // namespace timing_test

namespace {

using backend::Conductor;
using backend::MusicBeatState;
using flixel::FlxG;
using testing_engine::SceneHarness;
using timing_test::FakeStage;

// Gives each test a new save object and puts the former one back, so what a state writes there
// stays out of the former one. The base sandbox is set up first and torn down last.
class MusicBeatStateTest : public timing_test::ClockSandbox {
protected:
    void SetUp() override {
        ClockSandbox::SetUp();
        save_ = FlxG::save;
        FlxG::save = hx::make<flixel::FlxSave>();
        flixel::FlxTransitionableState::skipNextTransOut = true;
    }
    void TearDown() override {
        flixel::FlxTransitionableState::skipNextTransOut = false;
        FlxG::save = save_;
        ClockSandbox::TearDown();
    }

private:
    hx::Ref<flixel::FlxSave> save_;
};

TEST_F(MusicBeatStateTest, StagesHearTheHooksOnlyWhileAliveAndActive) {
    states::PlayState::SONG = timing_test::plainChart(4);
    auto state = hx::make<MusicBeatState>();
    auto live = hx::make<FakeStage>(), dead = hx::make<FakeStage>(), idle = hx::make<FakeStage>();
    dead->exists = false;
    idle->active = false;
    // The empty entry sits between stages so that the loop has to step over it; dead and idle each
    // fail just one of the two conditions.
    for (const hx::Dynamic& stage : {hx::Dynamic(live), hx::Dynamic(), hx::Dynamic(dead), hx::Dynamic(idle)})
        state->stages->push(stage);
    // One update jumps from the start to step 16, which is beat 16 / 4 = 4 and section 16 / 16 =
    // 1. The step hook is expected once for the jump, not once per step passed.
    Conductor::songPosition = timeOfStep(16);
    state->update(0.1);
    EXPECT_EQ(live->updates, 1);
    EXPECT_EQ(live->steps, 1);
    EXPECT_EQ(live->curStep, 16);
    EXPECT_DOUBLE_EQ(live->curDecStep, state->curDecStep);
    EXPECT_EQ(live->beats, 1);
    EXPECT_EQ(live->curBeat, 4);
    EXPECT_EQ(live->sections, 1);
    EXPECT_EQ(live->curSection, 1);
    // The counters only grow, so a zero sum means that no hook ran.
    for (const auto& skipped : {dead, idle})
        EXPECT_EQ(skipped->updates + skipped->steps + skipped->beats + skipped->sections, 0);
}

// Installs its camera itself, before the base creation.
class OwnCameraState : public MusicBeatState {
public:
    hx::Ref<backend::KavroCamera> camera;
    void create() override {
        camera = initKavroCamera();
        // The base creation must find the camera installed above and keep it; a second one would
        // break the single-entry check in the test below.
        MusicBeatState::create();
    }
};

TEST_F(MusicBeatStateTest, CreationInstallsOneGameCameraAndAsksForAFreshModList) {
    // Raised beforehand, so finding it false afterwards shows that running the state cleared it.
    backend::Mods::updatedOnState = true;
    auto state = hx::make<OwnCameraState>();
    SceneHarness scene(state);
    scene.run(1);
    EXPECT_FALSE(backend::Mods::updatedOnState);
    ASSERT_EQ(FlxG::cameras->list->get_length(), 1);
    EXPECT_EQ(FlxG::cameras->list->get(0).asObject(), state->camera.get());
    EXPECT_EQ(FlxG::camera.get(), state->camera.get());
    EXPECT_EQ(MusicBeatState::getState(), state.get());
}

TEST_F(MusicBeatStateTest, GetStateRefusesAStateThatIsNotBeatDriven) {
    auto plain = hx::make<flixel::FlxState>();
    // The harness makes the plain state current; getState() must then throw rather than return
    // null or a wrongly typed state.
    SceneHarness scene(plain);
    scene.run(1);
    EXPECT_THROW(MusicBeatState::getState(), hx::Exception);
}

} // namespace
