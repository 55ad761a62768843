// Code stages: they attach to the current beat-driven state, run their own create, hear the
// host's hooks with fresh counters, forward to the play state only on it, and add behind groups.
#include "tests/source/states/PlaySandbox.hpp"

#include "backend/BaseStage.hpp"
#include "backend/MusicBeatState.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Reflect.hpp"
#include "objects/Character.hpp"
#include "states/PlayState.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <string>
#include <vector>

namespace {

using backend::BaseStage;
using backend::MusicBeatState;
using states::PlayState;
using testing_engine::SceneHarness;

// What a concrete stage sees, in order.
class TraceStage : public BaseStage {
public:
    std::vector<std::string> seen;
    void create() override { seen.push_back("create"); }
    // Notes the counter as it stands when the hook is called, so the log also shows whether it was
    // updated beforehand.
    void stepHit() override { seen.push_back("step " + std::to_string(curStep)); }
    void beatHit() override { seen.push_back("beat " + std::to_string(curBeat)); }
};

class BaseStageTest : public states_test::PlaySandbox {
protected:
    void SetUp() override {
        PlaySandbox::SetUp();
    }
    void TearDown() override {
        // The tests point this at a play state that they hold in a local variable, so it must not
        // stay set once the test is over.
        PlayState::instance = nullptr;
        PlaySandbox::TearDown();
    }
};

TEST_F(BaseStageTest, WithoutAStateItWarnsAndStaysUnregistered) {
    ASSERT_EQ(flixel::FlxG::get_state(), nullptr);
    // build attaches the stage to the current state and runs create. With no state to attach to,
    // it still returns an object, but one with exists turned off.
    auto stage = BaseStage::build<TraceStage>();
    EXPECT_TRUE(stage->seen.empty()) << "create never ran";
    EXPECT_FALSE(stage->exists);
}

TEST_F(BaseStageTest, OnAnotherStateThePlayStateForwardersDoNothing) {
    auto host = hx::make<MusicBeatState>();
    SceneHarness scene(host);
    scene.run(1);
    auto play = hx::make<PlayState>();
    // A play state is set as the instance while another state is current. The checks below show
    // that the stage goes by the state it is attached to and leaves this one alone.
    PlayState::instance = play.get();
    auto stage = BaseStage::build<TraceStage>();
    EXPECT_EQ(stage->seen, (std::vector<std::string>{"create"}));
    EXPECT_EQ(host->stages->get_length(), 1);
    EXPECT_FALSE(stage->onPlayState);
    EXPECT_FALSE(stage->startCountdown());
    stage->setEndCallback([] {});
    EXPECT_FALSE(play->endCallback);
    EXPECT_EQ(stage->get_boyfriend().get(), nullptr);
    EXPECT_DOUBLE_EQ(stage->get_defaultCamZoom(), 0) << "absent on this host";
}

TEST_F(BaseStageTest, HooksArriveWithTheirCountersStepBeforeBeat) {
    PlayState::SONG = timing_test::plainChart(4);
    auto host = hx::make<MusicBeatState>();
    SceneHarness scene(host);
    scene.run(1);
    auto stage = BaseStage::build<TraceStage>();
    // Jumps the song straight to step 4, which is beat 1 at four steps to a beat. One update
    // reports both, the step first.
    Conductor::songPosition = timeOfStep(4);
    host->update(0.01);
    EXPECT_EQ(stage->seen, (std::vector<std::string>{"create", "step 4", "beat 1"}));
    stage->active = false;
    // Step 8 would be beat 2, but the inactive stage hears neither: the log keeps its three
    // entries and curStep stays at 4.
    Conductor::songPosition = timeOfStep(8);
    host->update(0.01);
    EXPECT_EQ(stage->seen.size(), 3u);
    EXPECT_EQ(stage->curStep, 4) << "no counter copies while inactive";
}

TEST_F(BaseStageTest, OnThePlayStateItReadsAndWritesTheHostsFields) {
    auto play = hx::make<PlayState>();
    PlayState::instance = play.get();
    auto stage = hx::make<TraceStage>();
    // Binds the stage by hand, without a running scene. The kind of state passed here decides
    // onPlayState, as the rebinding at the end of the test shows.
    stage->set_game(play.get());
    EXPECT_TRUE(stage->onPlayState);

    // Written by name as a script would do it; the value has to land in the play state's own
    // field.
    hx::Reflect::setProperty(hx::Dynamic(stage), "inCutscene", hx::Dynamic(true));
    EXPECT_TRUE(play->inCutscene);
    hx::Reflect::setProperty(hx::Dynamic(stage), "canPause", hx::Dynamic(false));
    EXPECT_FALSE(play->canPause);
    EXPECT_DOUBLE_EQ(stage->set_defaultCamZoom(1.3), 1.3);
    EXPECT_DOUBLE_EQ(play->defaultCamZoom, 1.3);

    int started = 0;
    stage->setStartCallback([&] { ++started; });
    // Calls the play state's callback itself, which shows that the stage stored the function on
    // its host.
    play->startCallback();
    EXPECT_EQ(started, 1);

    auto host = hx::make<MusicBeatState>();
    stage->set_game(host.get());
    EXPECT_FALSE(stage->onPlayState);
}

TEST_F(BaseStageTest, AddBehindTakesTheGroupsPlaceOrAppends) {
    auto play = hx::make<PlayState>();
    // Five fillers take places 0 to 4, so the group lands at 5. Adding behind it takes over place
    // 5 and moves the group up to 6.
    for (int i = 0; i < 5; ++i)
        play->add(hx::make<flixel::FlxBasic>());
    play->boyfriendGroup = hx::make<flixel::FlxSpriteGroup>();
    play->add(play->boyfriendGroup);
    auto stage = hx::make<TraceStage>();
    stage->set_game(play.get());
    auto behind = hx::make<flixel::FlxBasic>();
    stage->addBehindBF(behind);
    EXPECT_EQ(play->indexOf(behind.get()), 5);
    EXPECT_EQ(play->indexOf(play->boyfriendGroup.get()), 6);
    auto noGroup = hx::make<flixel::FlxBasic>();
    // This play state has no such group, so the object goes to the end: the eighth member, at
    // place 7.
    stage->addBehindGF(noGroup);
    EXPECT_EQ(play->indexOf(noGroup.get()), play->get_length() - 1) << "no girlfriend group: appended";
}

TEST_F(BaseStageTest, DefaultGirlfriendFillsOnlyAMissingOne) {
    auto stage = hx::make<TraceStage>();
    PlayState::SONG = timing_test::plainChart(1);
    PlayState::SONG->set("gfVersion", hx::Dynamic(""));
    stage->setDefaultGF("gf-car");
    EXPECT_EQ(PlayState::SONG->get("gfVersion").toString(), "gf-car");
    // The first call has set a name, so the second finds one and leaves it as it is.
    stage->setDefaultGF("other");
    EXPECT_EQ(PlayState::SONG->get("gfVersion").toString(), "gf-car");
}

TEST(Countdown, TicksReadAsTheirEnumName) {
    const char* names[] = {"Countdown.THREE", "Countdown.TWO", "Countdown.ONE", "Countdown.GO", "Countdown.START"};
    // The names are matched by number, so the enumerators must keep the values 0 to 4 in the order
    // of the table.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(hx::toDynamic(static_cast<backend::Countdown>(i)).toString(), names[i]);
}

} // namespace
