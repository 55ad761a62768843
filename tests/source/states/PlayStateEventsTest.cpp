// Chart events with their defaults stored back for the hooks, and the ways a play ends: a
// refused end, the unplayed-note penalty, death, and the freeze under a paused sub-state.
#include "RecordingScripts.hpp"
#include "tests/source/objects/NoteFixture.hpp"

#include "backend/BaseStage.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "kavrolua/DebugLuaText.hpp"
#include "objects/Note.hpp"

#include <gtest/gtest.h>

namespace {

using backend::Conductor;
using flixel::FlxG;
using states::PlayState;
using namespace states_test;

// Records what a code stage hears of each event.
class EventStage : public backend::BaseStage {
public:
    // A null number means the text could not be read as one and no default applied. The raw texts
    // and the time are not kept.
    struct Heard {
        std::string name;
        hx::Dynamic number1, number2;
    };
    std::vector<Heard> heard;
    void eventCalled(const hx::String& name, const hx::String&, const hx::String&, const hx::Dynamic& n1,
                     const hx::Dynamic& n2, double) override {
        heard.push_back({name.str(), n1, n2});
    }
};

class PlayStateEvents : public note_test::NoteScene {
protected:
    void SetUp() override {
        NoteScene::SetUp();
        // The speed of 2 is the base that "Change Scroll Speed" multiplies, so an event value of 1
        // is expected to give 2, not 1.
        useChart({{"song", hx::Dynamic("test")}, {"bpm", hx::Dynamic(100)}, {"speed", hx::Dynamic(2)}});
        state = hx::make<PlayState>();
        // The event's property walk starts at the live play state.
        PlayState::instance = state.get();
        state->notes = hx::make<flixel::FlxTypedGroup<objects::Note>>();
        state->camHUD = hx::make<flixel::FlxCamera>();
        state->camFollow = hx::make<flixel::FlxObject>();
        // As the chart reader makes them.
        state->vocals = hx::make<flixel::FlxSound>();
        state->opponentVocals = hx::make<flixel::FlxSound>();
        stage = hx::make<EventStage>();
        state->stages->push(hx::Dynamic(stage));
        lua = hx::make<RecordingLua>(log, "s");
        // The map is read at each call, so a test can set or clear an answer between two steps. A
        // hook without an entry gets null, which neither stops nor changes anything.
        lua->answer = [this](const hx::String& func, std::span<const hx::Dynamic>) {
            auto it = answers.find(func.str());
            return it == answers.end() ? hx::Dynamic() : it->second;
        };
        state->luaArray.push_back(lua);
    }

    // The instance pointer is static and would outlast the state this fixture holds, so it is
    // cleared here.
    void TearDown() override {
        PlayState::instance = nullptr;
        // A story run's end skips the fade out of the next switch.
        flixel::FlxTransitionableState::skipNextTransOut = false;
        NoteScene::TearDown();
    }

    // Returns a reference into the stage's vector. The next trigger() appends to that vector and
    // may move its storage, so read the result before triggering again. The stage must have heard
    // the event, because back() on an empty vector is undefined.
    const EventStage::Heard& trigger(const char* name, const char* v1 = "", const char* v2 = "") {
        state->triggerEvent(name, v1, v2, 500);
        return stage->heard.back();
    }

    hx::Ref<PlayState> state;
    hx::Ref<EventStage> stage;
    hx::Ref<RecordingLua> lua;
    std::map<std::string, hx::Dynamic> answers;
    Log log;
};

TEST_F(PlayStateEvents, DefaultsReachTheHooks) {
    struct Row {
        const char* name;
        const char* v1;
        const char* v2;
        hx::Dynamic number1, number2;
    };
    // An empty text can become a default, as with speed 1, while "abc" in an unknown event stays
    // null. Reading stops at the first character that does not fit, so "2.5x" gives 2.5. For
    // "Hey!" a time of 0 is replaced by 0.6. One empty camera coordinate counts as 0 as long as
    // the other is given.
    const Row rows[] = {
        {"Set GF Speed", "", "", hx::Dynamic(1.0), hx::Dynamic()},
        {"Hey!", "bf", "0", hx::Dynamic(), hx::Dynamic(0.6)},
        {"Play Sound", "none", "", hx::Dynamic(), hx::Dynamic(1.0)},
        {"Change Scroll Speed", "", "", hx::Dynamic(1.0), hx::Dynamic(0.0)},
        {"Camera Follow Pos", "", "7", hx::Dynamic(0.0), hx::Dynamic(7.0)},
        {"A Stage's Own", "abc", "2.5x", hx::Dynamic(), hx::Dynamic(2.5)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto& heard = trigger(row.name, row.v1, row.v2);
        EXPECT_EQ(heard.name, row.name);
        EXPECT_EQ(heard.number1, row.number1);
        EXPECT_EQ(heard.number2, row.number2);
        EXPECT_EQ(log.back(), "s:onEvent") << "the scripts come after the stages";
    }
    // The rows all ran on one state, so these checks see what the camera and scroll speed rows
    // left behind: the hooks were told the defaults and the state used them too.
    EXPECT_TRUE(state->isCameraOnForcedPos);
    EXPECT_DOUBLE_EQ(state->camFollow->y, 7);
    EXPECT_DOUBLE_EQ(state->songSpeed, 2) << "chart speed 2 x setting 1 x 1";
}

TEST_F(PlayStateEvents, NumbersAndSelectors) {
    trigger("Set GF Speed", "2.5");
    EXPECT_EQ(state->gfSpeed, 3) << "halves round up";
    // Rounding 0.4 would give 0, but the speed is kept at 1 or more.
    trigger("Set GF Speed", "0.4");
    EXPECT_EQ(state->gfSpeed, 1);

    // Both zooms are read first because the event adds to the current value. With empty texts it
    // adds 0.015 to the game camera and 0.03 to the HUD.
    const double zoom = FlxG::camera->zoom, hud = state->camHUD->zoom;
    const auto& added = trigger("Add Camera Zoom");
    EXPECT_NEAR(FlxG::camera->zoom, zoom + 0.015, 1e-9);
    EXPECT_NEAR(state->camHUD->zoom, hud + 0.03, 1e-9);
    EXPECT_EQ(added.number1, hx::Dynamic(0.015));
    // The limit itself is already excluded: at exactly 1.35 the zoom has to stay as it is.
    FlxG::camera->set_zoom(1.35);
    trigger("Add Camera Zoom");
    EXPECT_DOUBLE_EQ(FlxG::camera->zoom, 1.35) << "no bump from 1.35 up";

    // Nothing earlier in this test changed the scroll speed, so it is still 1. If the event were
    // applied, the result would be 2 x 1 x 3 = 6.
    state->songSpeedType = "constant";
    trigger("Change Scroll Speed", "3");
    EXPECT_DOUBLE_EQ(state->songSpeed, 1) << "a constant speed ignores the event";

    trigger("Camera Follow Pos");
    EXPECT_FALSE(state->isCameraOnForcedPos) << "both empty hand the camera back";
}

// The event value is always text, and the type of the target field decides how it is read:
// decimal, whole number, boolean or plain text. A dotted name is followed member by member, here
// through camFollow to its x.
TEST_F(PlayStateEvents, SetPropertyWritesTextAsTheFieldTakesIt) {
    trigger("Set Property", "cameraSpeed", "2.5");
    EXPECT_DOUBLE_EQ(state->cameraSpeed, 2.5);
    trigger("Set Property", "gfSpeed", "4");
    EXPECT_EQ(state->gfSpeed, 4);
    trigger("Set Property", "freezeCamera", "true");
    EXPECT_TRUE(state->freezeCamera);
    trigger("Set Property", "songName", "12");
    EXPECT_EQ(state->songName, "12") << "a text field takes the text as it is";
    trigger("Set Property", "camFollow.x", "40");
    EXPECT_DOUBLE_EQ(state->camFollow->x, 40);

    // The group may not exist before the first message. It must hold nothing at this point, so
    // that the single line counted below belongs to the failing write.
    ASSERT_FALSE(state->luaDebugGroup && state->luaDebugGroup->get_length() > 0);
    // 2.5 does not fit a whole-number field. The write is refused, the earlier 4 stays, and the
    // error goes to the debug text instead of stopping the event.
    const auto& heard = trigger("Set Property", "gfSpeed", "2.5");
    EXPECT_EQ(state->gfSpeed, 4);
    ASSERT_TRUE(state->luaDebugGroup);
    ASSERT_EQ(state->luaDebugGroup->get_length(), 1);
    const std::string line = state->luaDebugGroup->memberAt(0)->get_text().str();
    // rfind with position 0 can only match at the start, so this is a prefix test. The wording
    // after the prefix is left open.
    EXPECT_EQ(line.rfind("ERROR (\"Set Property\" Event) - ", 0), 0u) << line;
    EXPECT_EQ(heard.name, "Set Property") << "the hooks still run";
}

TEST_F(PlayStateEvents, EndingsAndDeath) {
    // All the note times below, 1000 to 4000, lie before this length. The note at 4000 is
    // therefore left out of the penalty because it is not the player's, not because of its time.
    state->songLength = 10000;
    // A refusal comes after endingSong is set but before the transition begins, so the flag stays
    // true and is reset by hand before the next attempt.
    answers["onEndSong"] = hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
    EXPECT_FALSE(state->endSong()) << "a refused end";
    EXPECT_TRUE(state->endingSong);
    EXPECT_FALSE(state->transitioning);
    answers.clear();

    // Three unplayed notes of the player's cost 0.15; with 0.1 left that is game over.
    state->endingSong = false;
    for (double t : {1000.0, 2000.0, 3000.0}) {
        auto n = hx::make<objects::Note>(t, 0);
        n->mustPress = true;
        state->unspawnNotes.push_back(n);
    }
    auto theirs = hx::make<objects::Note>(4000, 0);
    state->unspawnNotes.push_back(theirs);
    state->health = 0.1;
    state->practiceMode = true;
    // With death ruled out by practice mode, the refusal keeps the state from moving on, so the
    // same state can be ended again below. Health goes to -0.05 and is not held at 0.
    answers["onEndSong"] = hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
    state->endSong();
    EXPECT_NEAR(state->health, 0.1 - 0.15, 1e-9) << "only the player's own notes count";
    EXPECT_FALSE(state->isDead) << "practice never dies";

    state->practiceMode = false;
    // The three notes are still waiting, so the same penalty applies again: 0.1 - 0.15 is below
    // zero. The refusing answer is still set and would also return false, so isDead is what shows
    // that this was a death.
    state->health = 0.1;
    EXPECT_FALSE(state->endSong());
    EXPECT_TRUE(state->isDead);
    EXPECT_TRUE(state->paused);
    EXPECT_EQ(PlayState::deathCounter, 1);
    PlayState::deathCounter = 0;
}

TEST_F(PlayStateEvents, StoryEndsWithAMissingNextChart) {
    PlayState::isStoryMode = true;
    // The first entry is the song being ended. Removing it leaves a song with no chart as the next
    // one to load.
    PlayState::storyPlaylist = {"test", "no-such-song"};
    // Set away from 1 so that the reset at the end of the run can be seen.
    state->playbackRate = 2;
    EXPECT_TRUE(state->endSong());
    EXPECT_TRUE(state->transitioning);
    EXPECT_TRUE(PlayState::storyPlaylist.empty()) << "the run ends as an emptied playlist does";
    EXPECT_DOUBLE_EQ(state->playbackRate, 1);
    ASSERT_TRUE(state->luaDebugGroup);
    ASSERT_EQ(state->luaDebugGroup->get_length(), 1);
    EXPECT_EQ(state->luaDebugGroup->memberAt(0)->get_text().str().rfind("Could not load the next song \"no-such-song\"", 0), 0u);
    EXPECT_TRUE(state->endSong()) << "a second end after the switch has started";
    // Story mode and the campaign totals are static and would carry over into later tests.
    PlayState::isStoryMode = false;
    PlayState::campaignScore = PlayState::campaignMisses = 0;
    // The menu music the end started; gone, so later presses are not judged against it.
    if (FlxG::sound->music) FlxG::sound->music->stop();
    FlxG::sound->music = nullptr;
}

TEST_F(PlayStateEvents, AStopAnswerCancelsDeath) {
    // Health 0 alone would be fatal, so a false result can only come from the script's answer.
    state->health = 0;
    answers["onGameOver"] = hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
    EXPECT_FALSE(state->doDeathCheck());
    EXPECT_FALSE(state->isDead);
    answers.clear();
    // The answer had to be cleared first, as it would cancel this death too. With health at 1,
    // only the argument together with instakillOnMiss can kill.
    state->health = 1;
    state->instakillOnMiss = true;
    EXPECT_TRUE(state->doDeathCheck(true)) << "instant death at full health";
    PlayState::deathCounter = 0;
}

TEST_F(PlayStateEvents, APausedSubStateFreezesTweens) {
    auto target = hx::make<flixel::FlxObject>();
    auto values = hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"x", 100.0}});
    // No frame is run, so the tween never moves its target. Only its active flag is of interest.
    hx::Ref<flixel::FlxTween> tween = flixel::FlxTween::tween(hx::Dynamic(target), hx::Dynamic(values), 1);
    state->openSubState(hx::make<flixel::FlxSubState>());
    EXPECT_TRUE(tween->get_active()) << "not paused: nothing freezes";
    state->closeSubState();
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:onResume"), 0);

    // The flag has to be set before the sub-state opens, because opening reads it to decide
    // whether to freeze. Closing then undoes the freeze, clears the flag and calls onResume, whose
    // count goes from 0 to 1.
    state->paused = true;
    state->openSubState(hx::make<flixel::FlxSubState>());
    EXPECT_FALSE(tween->get_active());
    state->closeSubState();
    EXPECT_TRUE(tween->get_active());
    EXPECT_FALSE(state->paused);
    EXPECT_EQ(std::count(log.begin(), log.end(), "s:onResume"), 1);
    // The tween is registered with the global manager, so it is cancelled rather than left there
    // for later tests.
    tween->cancel();
}

} // namespace
