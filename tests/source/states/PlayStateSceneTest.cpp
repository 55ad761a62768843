// The play state built and run through the real frame loop on the built-in content: creation
// order as scripts see it, the countdown ticks, the song start, the clock, and presses judged
// alike at any frame rate.
#include "HeldClock.hpp"
#include "RecordingScripts.hpp"
#include "tests/source/states/PlaySandbox.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Rating.hpp"
#include "backend/Song.hpp"
#include "hx/Anon.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "lime/app/Application.hpp"
#include "lime/ui/Window.hpp"
#include "objects/Bar.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

using backend::Conductor;
using states::PlayState;
using testing_engine::SceneHarness;
using namespace states_test;

const char* const stageScript = "assets/shared/stages/stage.lua";

class PlayStateScene : public states_test::PlaySandbox {
protected:
    void SetUp() override {
        PlaySandbox::SetUp();
        hosts.prepareLua = [this](RecordingLua& lua) {
            lua.answer = [this, &lua](const hx::String& func, std::span<const hx::Dynamic> args) {
                if (func == "onStartCountdown") clockAtStart = Conductor::songPosition;
                if (func == "onCountdownTick") ticks.push_back(args[0].asInt());
                if (func == "onCountdownTick") tickClock.push_back(Conductor::songPosition);
                if (func == "goodNoteHit" && !args[3].asBool()) ++headsHit;
                if (func == "onStartCountdown") return answerToStart;
                static_cast<void>(lua);
                return hx::Dynamic();
            };
        };
    }
    void TearDown() override {
        PlayState::startOnTime = 0;
        PlaySandbox::TearDown();
    }

    // The hooks the stage script heard, in order, without the per-frame ones.
    Log hooks() const {
        Log out;
        for (const std::string& entry : log)
            if (entry.rfind(stageScript, 0) == 0 && entry.find("onUpdate") == std::string::npos &&
                entry.find("onEventPushed") == std::string::npos && entry.find("onSpawnNote") == std::string::npos)
                out.push_back(entry.substr(std::string(stageScript).size() + 1));
        return out;
    }
    int count(const std::string& hook) const {
        return static_cast<int>(std::count(log.begin(), log.end(), std::string(stageScript) + ":" + hook));
    }

    Log log;
    ScriptHosts hosts{log};
    double clockAtStart = 0;
    std::vector<int> ticks;
    std::vector<double> tickClock;
    hx::Dynamic answerToStart;
    int headsHit = 0;
};

TEST_F(PlayStateScene, TheStarterSongCountsInAndStarts) {
    auto state = hx::make<PlayState>();
    SceneHarness scene(state);
    scene.run(1);
    EXPECT_EQ(PlayState::instance, state.get());
    EXPECT_EQ(state->songName, "tutorial");
    EXPECT_DOUBLE_EQ(clockAtStart, -5000) << "the clock while the state is built";
    EXPECT_EQ(hooks(), (Log{"new", "onCreate", "onMoveCamera", "preUpdateScore", "onStartCountdown",
                            "onCountdownStarted", "onMoveCamera", "onRecalculateRating", "preUpdateScore",
                            "onCreatePost"}))
        << "the countdown starts inside create";
    EXPECT_TRUE(state->startedCountdown);
    EXPECT_TRUE(state->startingSong);
    EXPECT_EQ(state->strumLineNotes->members.size(), 8u);
    for (const objects::Bar* bar : {state->healthBar.get(), state->timeBar.get()})
        EXPECT_DOUBLE_EQ(bar->bg->x, bar->x) << "the bars' pieces move with them to the centre";
    EXPECT_FALSE(state->noteTypes) << "dropped once their scripts started";
    EXPECT_FALSE(state->unspawnNotes.empty());
    EXPECT_TRUE(std::is_sorted(state->unspawnNotes.begin(), state->unspawnNotes.end(),
                               [](const auto& a, const auto& b) { return a->strumTime < b->strumTime; }));

    // 100 BPM: five ticks 0.6 s apart, the song once the clock reaches 0.
    for (int frame = 0; frame < 400 && state->startingSong; ++frame)
        scene.run(1);
    EXPECT_EQ(ticks, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_FALSE(state->startingSong);
    EXPECT_EQ(count("onSongStart"), 1);
    EXPECT_GT(state->songLength, 0);
    ASSERT_EQ(tickClock.size(), 5u);
    for (size_t i = 1; i < tickClock.size(); ++i)
        EXPECT_NEAR(tickClock[i] - tickClock[i - 1], 600, 20);

    const int updates = count("onUpdate");
    scene.run(3);
    EXPECT_EQ(count("onUpdate"), updates + 3);
    EXPECT_EQ(count("onUpdatePost"), count("onUpdate"));

    // The first note is at 4.8 s; the window is 2 s at this speed.
    while (Conductor::songPosition < 3000)
        scene.run(1);
    ASSERT_FALSE(state->notes->members.empty());
    for (const auto& member : state->notes->members)
        EXPECT_LT(static_cast<objects::Note*>(member)->strumTime - Conductor::songPosition, 2000);
    ASSERT_FALSE(state->unspawnNotes.empty());
    EXPECT_GE(state->unspawnNotes.front()->strumTime - Conductor::songPosition, 2000 - 20);
}

// The tutorial with `count` notes instead of its own, from 3 s on and `spacing` ms apart, the
// player's and the opponent's in turn four by four.
hx::Ref<hx::Anon> crowdedTutorial(int count, double spacing) {
    auto chart = backend::Song::loadFromJson("tutorial", "tutorial");
    auto entries = hx::make<hx::Array>();
    for (int i = 0; i < count; ++i)
        entries->push(hx::Dynamic(hx::make<hx::Array>(
            std::vector<hx::Dynamic>{hx::Dynamic(3000 + i * spacing), hx::Dynamic(i % 8), hx::Dynamic(0)})));
    auto section = hx::make<hx::Anon>();
    section->set("sectionNotes", hx::Dynamic(entries));
    section->set("mustHitSection", hx::Dynamic(true));
    chart->set("notes", hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{hx::Dynamic(section)})));
    return chart;
}

// The note a hook's index names in the group, or null.
objects::Note* namedBy(const PlayState& state, const hx::Dynamic& index) {
    const auto& members = state.notes->members;
    const int i = index.asInt();
    return i >= 0 && static_cast<size_t>(i) < members.size() ? static_cast<objects::Note*>(members[static_cast<size_t>(i)])
                                                             : nullptr;
}

TEST_F(PlayStateScene, NotesDueTogetherEnterInOneFrameNewestFirstEachHeardAtItsPlace) {
    constexpr int count = 3000;
    PlayState::SONG = crowdedTutorial(count, 1e-3);

    PlayState* playing = nullptr;
    int heard = 0, atTheirPlace = 0;
    hosts.prepareLua = [&](RecordingLua& lua) {
        lua.answer = [&](const hx::String& func, std::span<const hx::Dynamic> args) {
            if (func != "onSpawnNote") return hx::Dynamic();
            ++heard;
            if (const objects::Note* note = namedBy(*playing, args[0]); note && note->strumTime == args[4].asFloat())
                ++atTheirPlace;
            return hx::Dynamic();
        };
    };
    auto state = hx::make<PlayState>();
    playing = state.get();
    HeldClock clock(60);
    SceneHarness scene(state);
    scene.run(1);
    for (int frame = 0; frame < 600 && state->notes->members.empty(); ++frame) {
        clock.nextFrame();
        scene.run(1, clock.frameSeconds());
    }
    EXPECT_TRUE(state->unspawnNotes.empty()) << "all in the same frame";
    const auto& members = state->notes->members;
    ASSERT_EQ(members.size(), static_cast<size_t>(count));
    for (size_t i = 1; i < members.size(); ++i)
        ASSERT_GT(static_cast<objects::Note*>(members[i - 1])->strumTime,
                  static_cast<objects::Note*>(members[i])->strumTime)
            << "newest first, at " << i;
    for (const flixel::FlxBasic* member : members) EXPECT_TRUE(static_cast<const objects::Note*>(member)->spawned);
    EXPECT_EQ(heard, count);
    EXPECT_EQ(atTheirPlace, count) << "each hook's index holds its own note";
}

// 3,000 notes leaving in one frame, missed or played by the game itself: every one judged once,
// in the order the group holds them, each hook told an index that holds its own note then (the
// one HScript is handed), and the score line counted for all of them.
TEST_F(PlayStateScene, NotesPassingTogetherAreEachJudgedOnceAtTheirPlace) {
    struct Case {
        const char* name;
        bool autoPlay;
        double spacing, passAt; // apart enough in each lane that no miss takes a twin with it
        const char* playerHook;
        int misses, score;
        double health;
    };
    constexpr int count = 3000, each = count / 2;
    const Case cases[] = {
        {"missed", false, 0.5, 3000 + 0.5 * (count - 1) + 352, "noteMiss", each, -10 * each, 1 - each * 0.0475 * 0.01},
        {"auto-played", true, 1e-3, 3004, "goodNoteHit", 0, 0, 1 + each * 0.023 * 0.01},
    };
    const std::vector<std::string> hookNames = {"noteMiss", "goodNoteHitPre", "goodNoteHit", "opponentNoteHitPre",
                                                "opponentNoteHit"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeldClock clock(60);
        PlayState::SONG = crowdedTutorial(count, c.spacing);
        std::vector<std::pair<std::string, hx::Ref<objects::Note>>> told; // by Lua's index, held past the frame
        std::vector<objects::Note*> heldAtFirst; // the group as the first hook found it
        int misplaced = 0;
        hosts.prepareLua = [&](RecordingLua& lua) {
            lua.answer = [&](const hx::String& func, std::span<const hx::Dynamic> args) {
                if (std::find(hookNames.begin(), hookNames.end(), func.str()) == hookNames.end()) return hx::Dynamic();
                if (heldAtFirst.empty())
                    for (flixel::FlxBasic* member : PlayState::instance->notes->members)
                        heldAtFirst.push_back(static_cast<objects::Note*>(member));
                objects::Note* note = namedBy(*PlayState::instance, args[0]);
                if (!note || !note->alive || note->noteData != static_cast<int>(args[1].asFloat())) ++misplaced;
                told.emplace_back(func.str(), note);
                return hx::Dynamic();
            };
        };
        auto state = hx::make<PlayState>();
        SceneHarness scene(state);
        scene.run(1);
        auto handed = hx::make<RecordingHScript>(log, "handed.hx");
        for (const std::string& hook : hookNames) handed->functions[hook] = hx::Dynamic();
        state->hscriptArray.push_back(handed);
        state->cpuControlled = c.autoPlay;
        state->healthLoss = state->healthGain = 0.01;
        Conductor::songPosition = -1;
        scene.run(1, clock.frameSeconds());
        ASSERT_FALSE(state->startingSong);
        state->setSongTime(2600);
        scene.run(1, clock.frameSeconds());
        ASSERT_EQ(state->notes->members.size(), static_cast<size_t>(count)) << "all in play";

        state->setSongTime(c.passAt);
        scene.run(1, clock.frameSeconds());
        EXPECT_TRUE(state->notes->members.empty()) << "all gone in that frame";
        EXPECT_EQ(misplaced, 0);
        ASSERT_EQ(told.size(), handed->argsSeen.size());
        for (size_t i = 0; i < told.size(); ++i)
            ASSERT_EQ(told[i].second.get(), handed->argsSeen[i][0].as<objects::Note>()) << told[i].first << " at " << i;

        std::vector<objects::Note*> judged; // the player's judging hook and the opponent's hit
        for (const auto& [hook, note] : told)
            if (hook == c.playerHook || hook == "opponentNoteHit") judged.push_back(note.get());
        EXPECT_EQ(judged, heldAtFirst) << "each once, in the group's order";
        EXPECT_EQ(std::count_if(judged.begin(), judged.end(), [](auto* n) { return n->mustPress; }), each);
        EXPECT_EQ(state->songMisses, c.misses);
        EXPECT_EQ(state->songScore, c.score);
        EXPECT_NEAR(state->health, c.health, 1e-9);
    }
}

// 600 notes auto-played in one frame, with the scripts loaded (each pop-up and splash placed by
// a search of its group) and with none (placed on the end once the group showed it has no empty
// slot): the same pop-ups in the same order, the same splashes, and all pop-ups gone once faded.
// The pop-up group starts with an empty slot, which the first pop-up must fill.
TEST_F(PlayStateScene, PopUpsOfOneFrameOfHitsAllShowInOrderAndAllLeave) {
    struct Seen {
        std::vector<std::pair<int, int>> popUps; // each member's picture size, in member order
        size_t splashes = 0, leftAfterFading = 0;
        bool operator==(const Seen&) const = default;
    };
    constexpr int count = 600;
    const auto play = [&](bool scripts, bool stacking) {
        backend::ClientPrefs::data->comboStacking = stacking;
        HeldClock clock(60);
        PlayState::SONG = crowdedTutorial(count, 1e-3);
        auto state = hx::make<PlayState>();
        SceneHarness scene(state);
        scene.run(1);
        state->cpuControlled = true;
        Conductor::songPosition = -1;
        scene.run(1, clock.frameSeconds());
        state->setSongTime(2600);
        scene.run(1, clock.frameSeconds());
        auto kept = std::make_pair(state->luaArray, state->hscriptArray);
        if (!scripts) {
            state->luaArray.clear();
            state->hscriptArray.clear();
        }
        state->comboGroup->clear();
        state->comboGroup->group->members.push(nullptr);
        state->setSongTime(3004);
        scene.run(1, clock.frameSeconds());
        Seen seen;
        for (flixel::FlxBasic* member : state->comboGroup->members()) {
            const auto* sprite = dynamic_cast<const flixel::FlxSprite*>(member);
            seen.popUps.emplace_back(sprite ? sprite->frameWidth : -1, sprite ? sprite->frameHeight : -1);
        }
        seen.splashes = state->grpNoteSplashes->members.size();
        EXPECT_TRUE(state->notes->members.empty());
        for (int frame = 0; frame < 120; ++frame)
            scene.run(1, clock.frameSeconds());
        seen.leftAfterFading = state->comboGroup->members().size();
        std::tie(state->luaArray, state->hscriptArray) = kept;
        return seen;
    };
    // The first play loads what the later ones find cached, and its warm-up splash outlives
    // theirs: the plays compared come after it.
    play(true, true);
    for (const bool stacking : {true, false}) {
        SCOPED_TRACE(stacking ? "stacking" : "not stacking");
        const Seen searched = play(true, stacking), appended = play(false, stacking);
        // Rating, combo picture and three digits per hit; without stacking only the last hit's.
        EXPECT_EQ(searched.popUps.size(), stacking ? count / 2 * 4u : 4u);
        EXPECT_EQ(appended, searched);
        EXPECT_EQ(searched.leftAfterFading, 0u);
    }
}

TEST_F(PlayStateScene, AStopAnswerHoldsTheCountdownBack) {
    answerToStart = hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
    auto state = hx::make<PlayState>();
    SceneHarness scene(state);
    scene.run(10);
    EXPECT_FALSE(state->startedCountdown);
    EXPECT_TRUE(PlayState::seenCutscene);
    EXPECT_FALSE(state->inCutscene);
    EXPECT_TRUE(state->strumLineNotes->members.empty());
    EXPECT_DOUBLE_EQ(Conductor::songPosition, -5 * Conductor::crochet) << "held by the frame";
    answerToStart = hx::Dynamic();
    EXPECT_TRUE(state->startCountdown());
    EXPECT_FALSE(state->startCountdown()) << "once per play state";
    EXPECT_EQ(state->strumLineNotes->members.size(), 8u);
}

TEST_F(PlayStateScene, StartingLateMovesTheClockTwice) {
    PlayState::startOnTime = 10000;
    auto state = hx::make<PlayState>();
    SceneHarness scene(state);
    scene.run(1);
    EXPECT_TRUE(ticks.empty()) << "no countdown";
    for (const auto& note : state->unspawnNotes)
        EXPECT_GE(note->strumTime, 10350 - 1e-9);
    for (int frame = 0; frame < 5 && state->startingSong; ++frame)
        scene.run(1);
    EXPECT_FALSE(state->startingSong);
    EXPECT_EQ(PlayState::startOnTime, 0);
    EXPECT_NEAR(Conductor::songPosition, 9500, 40);
}

} // namespace

namespace {

bool anyLit(const flixel::FlxTypedGroup<objects::StrumNote>& row) {
    for (size_t i = 0; i < row.members.size(); ++i) {
        const auto& current = row.memberAt(i)->animation->get_curAnim();
        if (current && current->name == "confirm") return true;
    }
    return false;
}

} // namespace

// The whole starter song through the real frame loop, the game playing itself. The song clock
// follows the music, so this runs as long as the song does, and each frame passes the time the
// last one took, as the game's own loop does. The vocal track keeps step with the music all
// through, so the drift check never has cause to resync it.
TEST_F(PlayStateScene, AutoPlayHitsEveryNoteToTheEndOfTheMusic) {
    backend::ClientPrefs::data->botPlay = true;
    // A clock left behind by a busy machine leaves notes unplayed at the end, whose penalty must
    // not turn the end into a game over.
    backend::ClientPrefs::data->gameplaySettings->set("practice", hx::Dynamic(true));
    auto state = hx::make<PlayState>();
    SceneHarness scene(state);
    scene.run(1);
    ASSERT_TRUE(state->cpuControlled);
    std::vector<double> headTimes;
    for (const auto& n : state->unspawnNotes)
        if (n->mustPress && !n->isSustainNote) headTimes.push_back(n->strumTime);
    ASSERT_FALSE(headTimes.empty());

    bool opponentLit = false, playerLit = false, clipped = false;
    double last = Conductor::songPosition;
    bool backwards = false;
    std::vector<double> drift;
    auto frameStart = std::chrono::steady_clock::now();
    double lastTook = 0;
    while (count("onEndSong") == 0 && !state->isDead) {
        const auto now = std::chrono::steady_clock::now();
        const double took = std::chrono::duration<double>(now - frameStart).count();
        frameStart = now;
        scene.run(1, std::clamp(took, 1.0 / 240, 1.0 / 20));
        // Each frame shown, as the game's loop shows it: a renderer fed frames it never
        // presents queues them up and stalls for seconds at the next texture upload.
        lime::Application::current()->window().swapBuffers();
        if (count("onEndSong") > 0) break;
        backwards = backwards || Conductor::songPosition < last;
        last = Conductor::songPosition;
        // Drift is judged over frames the machine kept up with; a stalled frame is a resync's job.
        const bool keptUp = took < 1.0 / 20 && lastTook < 1.0 / 20;
        lastTook = took;
        if (keptUp && !state->startingSong && state->vocals->get_playing())
            drift.push_back(std::abs(state->vocals->get_time() - flixel::FlxG::sound->music->get_time()));
        opponentLit = opponentLit || anyLit(*state->opponentStrums);
        playerLit = playerLit || anyLit(*state->playerStrums);
        for (size_t i = 0; i < state->notes->members.size(); ++i)
            if (objects::Note* n = state->notes->memberAt(i); n && n->isSustainNote && n->clipRect) clipped = true;
    }
    EXPECT_FALSE(backwards) << "the clock only moves forward while the music plays";
    ASSERT_GT(state->vocals->get_length(), 0) << "the song has voices";
    // A machine too busy to keep up leaves the song clock behind now and then, and the resync
    // that follows is only as exact as the busy machine allows; nearly every frame still is.
    // Tracks started together can join the device's mixes one period apart, so the bound is the
    // drift check's tolerance, not a fraction of it.
    ASSERT_FALSE(drift.empty());
    std::sort(drift.begin(), drift.end());
    EXPECT_LT(drift[drift.size() * 9 / 10], 20) << "nine frames in ten within the drift tolerance";
    EXPECT_EQ(count("onCountdownTick"), 5);
    // The music ends the song on its own time: a machine too busy to keep up may not reach the
    // last notes, but every head the clock passed was hit.
    const auto passed = std::count_if(headTimes.begin(), headTimes.end(),
                                      [](double t) { return t < Conductor::songPosition - 200; });
    EXPECT_GE(headsHit, passed) << "every head of the player's the clock passed is hit";
    EXPECT_LE(headsHit, static_cast<int>(headTimes.size()));
    EXPECT_EQ(state->songMisses, 0);
    EXPECT_EQ(state->songScore, 0) << "auto-play scores nothing";
    EXPECT_GT(state->totalNotesHit, 0);
    EXPECT_TRUE(opponentLit);
    EXPECT_TRUE(playerLit);
    EXPECT_TRUE(clipped) << "held pieces are clipped at the receptors";
    EXPECT_TRUE(state->endingSong);
}

TEST_F(PlayStateScene, WithoutAutoPlayPassedNotesAreMisses) {
    auto state = hx::make<PlayState>();
    SceneHarness scene(state);
    scene.run(1);
    ASSERT_FALSE(state->cpuControlled);
    double firstPlayerNote = 0;
    for (const auto& n : state->unspawnNotes)
        if (n->mustPress) {
            firstPlayerNote = n->strumTime;
            break;
        }
    ASSERT_GT(firstPlayerNote, 0);
    while (Conductor::songPosition < firstPlayerNote + state->noteKillOffset + 100)
        scene.run(1);
    EXPECT_GE(state->songMisses, 1);
    EXPECT_EQ(state->combo, 0);
    EXPECT_LT(state->health, 1);
    EXPECT_EQ(state->songScore, -10 * state->songMisses);
    EXPECT_EQ(state->ratingFC.str(), state->songMisses < 10 ? "SDCB" : "Clear");
    EXPECT_EQ(state->scoreTxt->get_text().str().rfind("Score: ", 0), 0u);
}

TEST_F(PlayStateScene, ThePauseMenuFreezesTheSongAndResumesIt) {
    // The pause menu reads its keys.
    if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
    auto state = hx::make<PlayState>();
    SceneHarness scene(state);
    scene.run(1);
    for (int frame = 0; frame < 400 && state->startingSong; ++frame)
        scene.run(1);
    ASSERT_FALSE(state->startingSong);
    state->openPauseMenu();
    scene.run(1);
    ASSERT_TRUE(state->get_subState());
    EXPECT_EQ(std::string(state->get_subState()->getClass()->name()), "substates.PauseSubState");
    EXPECT_TRUE(state->paused);
    EXPECT_FALSE(state->vocals->get_playing());
    const double frozen = Conductor::songPosition;
    scene.run(5);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, frozen) << "the clock stands while paused";

    state->get_subState()->close();
    scene.run(1);
    EXPECT_FALSE(state->paused);
    EXPECT_TRUE(state->vocals->get_playing());
    EXPECT_EQ(count("onResume"), 1);
}

namespace {

using flixel::FlxKey;

struct Press {
    double songMs;
    int lane;
};

struct Outcome {
    int score = 0, misses = 0;
    std::vector<int> ratings;
    double percent = 0;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << "score " << o.score << ", misses " << o.misses << ", percent " << o.percent
        << ", ratings";
    for (int r : o.ratings)
        *os << ' ' << r;
}

// Off the note by these, in turn: sick, good and bad presses, early and late, each 5 ms inside
// its rating's edge, so the under 1 ms of a stamp's rounding cannot move it, while judging
// at the frame instead of the press's own instant would move the late ones over.
constexpr double offsets[] = {0, 40, -40, 85, -85, 130, -130};
constexpr int laneKeys[] = {FlxKey::A, FlxKey::S, FlxKey::W, FlxKey::D};

// The player's heads with nothing of the player's within 300 ms, each pressed off by the next offset.
std::vector<Press> pressesFor(const PlayState& state, size_t count) {
    std::vector<Press> out;
    const auto& notes = state.unspawnNotes;
    for (const auto& n : notes) {
        if (out.size() == count) break;
        if (!n->mustPress || n->isSustainNote || n->sustainLength > 0) continue;
        const bool alone = std::none_of(notes.begin(), notes.end(), [&](const auto& other) {
            return other != n && other->mustPress && std::abs(other->strumTime - n->strumTime) < 300;
        });
        if (alone) out.push_back({n->strumTime + offsets[out.size() % std::size(offsets)], n->noteData});
    }
    return out;
}

lime::Event keyEvent(lime::EventType type, int lane, uint32_t stamp) {
    lime::Event event;
    event.type = type;
    event.scancode = FlxKey::toScancode(laneKeys[lane]);
    event.timestamp = stamp;
    return event;
}

// A song time past `after` where no note of the player's turns into a miss within a frame or two.
double quietEnd(const PlayState& state, double after) {
    double end = after;
    const auto near = [&](double t) {
        return std::any_of(state.unspawnNotes.begin(), state.unspawnNotes.end(), [&](const auto& n) {
            return n->mustPress && std::abs(n->strumTime + state.noteKillOffset - t) < 80;
        });
    };
    while (near(end))
        end += 10;
    return end;
}

// The first `count` lone heads pressed; what the judging made of them at the end.
Outcome play(double fps, size_t count) {
    HeldClock clock(fps);
    auto state = hx::make<PlayState>();
    SceneHarness scene(state);
    scene.run(1, clock.frameSeconds());
    const std::vector<Press> presses = pressesFor(*state, count);
    EXPECT_EQ(presses.size(), count);
    if (presses.empty()) return {};
    const double end = quietEnd(*state, presses.back().songMs + 400);
    size_t next = 0;
    std::vector<int> held;
    while (Conductor::songPosition < end && !state->isDead && !state->endingSong) {
        for (int lane : held)
            scene.inject(keyEvent(lime::EventType::KeyUp, lane, lime::TimeSource::ticks()));
        held.clear();
        flixel::FlxSound* music = flixel::FlxG::sound->music.get();
        if (!state->startingSong && music && music->get_playing()) {
            const double now = music->get_time(), pitch = music->get_pitch();
            for (; next < presses.size() && clock.beforeNextFrame(presses[next].songMs, now, pitch); ++next) {
                const Press& p = presses[next];
                scene.inject(keyEvent(lime::EventType::KeyDown, p.lane, clock.stampAt(p.songMs, now, pitch)));
                held.push_back(p.lane);
            }
        }
        clock.nextFrame();
        scene.run(1, clock.frameSeconds());
    }
    EXPECT_EQ(next, presses.size());
    Outcome out{state->songScore, state->songMisses, {}, state->ratingPercent};
    for (const hx::Dynamic& item : state->ratingsData->items)
        out.ratings.push_back(item.as<backend::Rating>()->hits);
    return out;
}

// The first lone heads played at several frame rates over a held clock, with key presses
// stamped at the same song times between frames: every press is judged at its own instant, so
// the ratings and the score do not depend on the frame rate.
TEST_F(PlayStateScene, RatingsAndScoreAreTheSameAtEveryFrameRate) {
    if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
    // Unpressed notes cost no health, so the run reaches its end; practice would not score.
    backend::ClientPrefs::data->gameplaySettings->set("healthloss", hx::Dynamic(0.0));
    const Outcome at60 = play(60, std::size(offsets));
    // One press per offset: three sick, two good, two bad.
    EXPECT_EQ(at60.ratings, (std::vector<int>{3, 2, 2, 0}));
    EXPECT_EQ(at60.score, 3 * 350 + 2 * 200 + 2 * 100 - 10 * at60.misses);
    for (const double fps : {30.0, 144.0, 240.0}) {
        SCOPED_TRACE(fps);
        EXPECT_EQ(play(fps, std::size(offsets)), at60);
    }
}

} // namespace
