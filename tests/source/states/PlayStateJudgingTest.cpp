// Presses against notes, what a hit or a miss does, and the rating, score line and health they
// lead to, on a play state with only the groups a press needs.
#include "RecordingScripts.hpp"
#include "tests/source/objects/NoteFixture.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Rating.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "objects/Bar.hpp"
#include "objects/Note.hpp"
#include "objects/NoteSplash.hpp"
#include "objects/StrumNote.hpp"
#include "openfl/events/KeyboardEvent.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using backend::Conductor;
using objects::Note;
using states::PlayState;
using namespace states_test;

// Sets up a song that looks under way without running the state's own creation. Tests place notes
// around a fixed clock, call the press or hit methods directly and read the counters, the script
// log and the score text. No frames run, so each effect has to happen within the call.
class PlayStateJudging : public note_test::NoteScene {
protected:
    void SetUp() override {
        NoteScene::SetUp();
        useChart({{"song", hx::Dynamic("test")}, {"bpm", hx::Dynamic(100)}, {"speed", hx::Dynamic(1)}});
        backend::ClientPrefs::data->scoreZoom = false;
        state = hx::make<PlayState>();
        state->notes = hx::make<flixel::FlxTypedGroup<Note>>();
        state->playerStrums = hx::make<flixel::FlxTypedGroup<objects::StrumNote>>();
        state->opponentStrums = hx::make<flixel::FlxTypedGroup<objects::StrumNote>>();
        // Strums are added in lane order, so a strum's index in its group is also its lane.
        for (int lane = 0; lane < 4; ++lane) {
            state->opponentStrums->add(hx::make<objects::StrumNote>(0, 50, lane, 0));
            state->playerStrums->add(hx::make<objects::StrumNote>(640, 50, lane, 1));
        }
        state->comboGroup = hx::make<flixel::FlxSpriteGroup>();
        state->grpNoteSplashes = hx::make<flixel::FlxTypedGroup<objects::NoteSplash>>();
        state->scoreTxt = hx::make<flixel::FlxText>(0, 0, 0, "", 20);
        // No song is started here, so the flags that mark it as loaded and running are set by
        // hand.
        state->generatedMusic = true;
        state->startedCountdown = true;
        // The opponent's hit turns camera zooming on depending on the song, so the name must not
        // be that of the starter song.
        state->songName = "test";
        lua = hx::make<RecordingLua>(log, "s");
        lua->answer = [this](const hx::String& func, std::span<const hx::Dynamic>) {
            auto it = answers.find(func.str());
            return it == answers.end() ? hx::Dynamic() : it->second;
        };
        state->luaArray.push_back(lua);
        // The clock stands still here: a note at 1000 is exactly on time, and one at 1050 is 50 ms
        // ahead.
        Conductor::songPosition = 1000;
    }

    // Puts a note straight into the live group, by default as the player's, with its splash turned
    // off. The returned handle lets a test read the note's flags after a hit has taken it out of
    // the group.
    hx::Ref<Note> note(double time, int lane, bool player = true) {
        auto made = hx::make<Note>(time, lane);
        made->mustPress = player;
        made->noteSplashData->disabled = true;
        state->notes->add(made);
        return made;
    }
    // Compares whole log entries, so counting "goodNoteHit" does not pick up "goodNoteHitPre".
    int count(const std::string& hook) const {
        return static_cast<int>(std::count(log.begin(), log.end(), "s:" + hook));
    }
    // A judged fraction: `hit` of `played` notes, each hit a whole one.
    void judged(double hit, int played) {
        // Only the two totals are replaced. The hits per rating and the misses, which the full
        // combo label depends on, must be set separately.
        state->totalNotesHit = hit;
        state->totalPlayed = played;
        state->RecalculateRating();
    }

    hx::Ref<PlayState> state;
    hx::Ref<RecordingLua> lua;
    std::map<std::string, hx::Dynamic> answers;
    Log log;
};

TEST_F(PlayStateJudging, APressHitsOnlyInsideTheWindow) {
    // The window is 100 ms each side, both edges excluded.
    for (const double offset : {-99.0, -100.0, 0.0, 99.0, 100.0}) {
        SCOPED_TRACE(offset);
        hx::Ref<Note> n = note(1000 + offset, 1);
        const int misses = state->songMisses;
        state->keyPressed(1);
        const bool inside = std::abs(offset) < 100;
        EXPECT_EQ(n->wasGoodHit, inside);
        EXPECT_EQ(state->songMisses, misses) << "ghost tapping is on by default";
        EXPECT_DOUBLE_EQ(Conductor::songPosition, 1000) << "the clock is put back";
        // The notes all use lane 1. One that was not hit would stay in the group and could be
        // taken by the next press, so it is removed.
        if (!inside) state->invalidateNote(n);
    }
    // The offsets -99, 0 and 99 hit, which makes a combo of 3. Five presses without a release
    // still record lane 1 only once.
    EXPECT_EQ(state->combo, 3);
    EXPECT_EQ(state->keysPressed, std::vector<int>{1});
}

TEST_F(PlayStateJudging, DuplicatesAndLowPriority) {
    // The two are 0.5 ms apart. A single press hits the first and removes the second without
    // hitting it.
    hx::Ref<Note> first = note(1000, 0), twin = note(1000.5, 0);
    state->keyPressed(0);
    EXPECT_TRUE(first->wasGoodHit);
    EXPECT_TRUE(state->notes->members.empty()) << "the twin less than 1 ms away goes with it";
    EXPECT_FALSE(twin->exists);

    hx::Ref<Note> normal = note(1050, 2), earlyHurt = note(1000, 2);
    earlyHurt->lowPriority = true;
    state->keyPressed(2);
    EXPECT_TRUE(earlyHurt->wasGoodHit) << "an earlier low-priority note replaces the first candidate";
    EXPECT_FALSE(normal->wasGoodHit);

    // The reverse case: the low-priority note enters the group first but is 20 ms later, so the
    // normal note is taken. Another lane is used because the unhit note from the step above is
    // still in lane 2.
    hx::Ref<Note> later = note(1020, 3), normal2 = note(1000, 3);
    later->lowPriority = true;
    state->keyPressed(3);
    EXPECT_TRUE(normal2->wasGoodHit);
    EXPECT_FALSE(later->wasGoodHit);
}

TEST_F(PlayStateJudging, PressesOnNothingBlockedLanesAndRepeats) {
    // With ghost tapping on, a press on an empty lane still reaches onKeyPress but costs nothing
    // and does not report a ghost tap.
    state->keyPressed(0);
    EXPECT_EQ(count("onGhostTap"), 0);
    EXPECT_EQ(state->songMisses, 0);
    EXPECT_EQ(count("onKeyPress"), 1);

    backend::ClientPrefs::data->ghostTapping = false;
    // Starts the combo above zero so that losing it can be seen. The press costs 10 points and
    // 0.05 of the starting health of 1.
    state->combo = 4;
    state->keyPressed(0);
    EXPECT_EQ(count("onGhostTap"), 1);
    EXPECT_EQ(count("noteMissPress"), 1);
    EXPECT_EQ(state->songMisses, 1);
    EXPECT_EQ(state->songScore, -10);
    EXPECT_EQ(state->combo, 0);
    EXPECT_DOUBLE_EQ(state->health, 1 - 0.05);

    // This one note serves all the refused presses below. It is exactly on time, so only the
    // obstacle under test can keep it from being hit, and each obstacle is lifted before the next
    // where it would interfere.
    hx::Ref<Note> n = note(1000, 1);
    // The list may be shorter than the number of lanes. Here it covers lanes 0 and 1 and blocks
    // only the second.
    state->strumsBlocked = {false, true};
    state->keyPressed(1);
    EXPECT_FALSE(n->wasGoodHit) << "a blocked lane takes no presses";
    state->strumsBlocked.clear();

    answers["onKeyPressPre"] = hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
    state->keyPressed(1);
    EXPECT_FALSE(n->wasGoodHit);
    answers.clear();

    // A key event whose key the keyboard does not hold as just pressed: an OS repeat.
    openfl::KeyboardEvent repeat("keyDown", 65);
    // The other presses call keyPressed with a lane. This one goes in through the event handler,
    // because that is where a repeat is turned away.
    state->onKeyPress(repeat);
    EXPECT_FALSE(n->wasGoodHit);

    state->cpuControlled = true;
    state->keyPressed(1);
    EXPECT_FALSE(n->wasGoodHit) << "auto-play ignores the keys";
}

TEST_F(PlayStateJudging, WhatHitsAndMissesDo) {
    // A normal head: combo, a judged "sick" and its score, health, both hooks.
    hx::Ref<Note> n = note(1000, 0);
    // Note and clock are both at 1000, so the timing difference is 0, which earns the best rating
    // and its 350 points.
    state->goodNoteHit(n);
    EXPECT_EQ(state->combo, 1);
    EXPECT_EQ(state->songScore, 350);
    EXPECT_EQ(state->songHits, 1);
    EXPECT_DOUBLE_EQ(state->health, 1 + n->hitHealth);
    EXPECT_EQ(count("goodNoteHitPre"), 1);
    EXPECT_EQ(count("goodNoteHit"), 1);
    EXPECT_EQ(lua->argsSeen.back()[1].asInt(), 0);
    EXPECT_FALSE(n->exists) << "a hit head leaves the group";

    // A hurt note: the miss path, no combo, no "goodNoteHit".
    hx::Ref<Note> hurt = note(1000, 1);
    // The combo is raised to 6 to make its loss visible. The "goodNoteHit" count of 1 below is
    // still that of the first note.
    hurt->hitCausesMiss = true;
    state->combo = 6;
    state->goodNoteHit(hurt);
    EXPECT_EQ(state->combo, 0);
    EXPECT_EQ(state->songMisses, 1);
    EXPECT_EQ(count("goodNoteHit"), 1);
    EXPECT_EQ(count("noteMiss"), 1);

    // The opponent: no score, the receptor lit, camera zooms on outside the starter song.
    hx::Ref<Note> theirs = note(1000, 2, false);
    const int score = state->songScore;
    state->opponentNoteHit(theirs);
    EXPECT_TRUE(theirs->hitByOpponent);
    EXPECT_TRUE(state->camZooming);
    EXPECT_EQ(state->songScore, score);
    // With a step of 150 ms this comes to 150 x 1.25 / 1000 = 0.1875 seconds.
    EXPECT_DOUBLE_EQ(state->opponentStrums->memberAt(2)->resetAnim, Conductor::stepCrochet * 1.25 / 1000)
        << "lit for the light time";

    // Guitar-hero sustains: a missed head marks its tail and costs for every piece.
    state->guitarHeroSustains = true;
    auto chainNotes = chain(2000, 3, 3);
    for (const auto& piece : chainNotes) {
        piece->mustPress = true;
        state->notes->add(piece);
        // The head belongs to the group like the other pieces, but must not become its own parent
        // or part of its own tail.
        if (piece == chainNotes[0]) continue;
        // As the chart reader links them.
        piece->parent = chainNotes[0];
        chainNotes[0]->tail->push(hx::Dynamic(piece));
    }
    const double health = state->health;
    // One call on the head settles the whole chain: the head and three tail pieces cost four times
    // missHealth, and all four are marked missed and dimmed.
    state->noteMiss(chainNotes[0]);
    EXPECT_NEAR(state->health, health - chainNotes[0]->missHealth * 4, 1e-9);
    for (const auto& piece : chainNotes) {
        EXPECT_TRUE(piece->missed);
        EXPECT_DOUBLE_EQ(piece->alpha, 0.35);
    }
    EXPECT_TRUE(chainNotes[1]->ignoreNote);
}

TEST_F(PlayStateJudging, RatingNamesByAccuracy) {
    // A name applies below its upper bound, and the bound itself belongs to the next name: 0.895
    // is still "Great", while 0.9 is already "Sick!". Only a full 1 gives "Perfect!!".
    const std::pair<double, const char*> rows[] = {{0.1, "You Suck!"}, {0.5, "Bruh"},  {0.69, "Nice"},
                                                   {0.895, "Great"},   {0.9, "Sick!"}, {0.95, "Sick!"},
                                                   {1, "Perfect!!"}};
    for (const auto& [fraction, name] : rows) {
        judged(fraction * 1000, 1000);
        EXPECT_EQ(state->ratingName.str(), name) << fraction;
    }
    // With nothing played there is no fraction to compute. The name becomes "?" and the percent
    // set here must survive.
    state->ratingPercent = 0.42;
    judged(0, 0);
    EXPECT_EQ(state->ratingName.str(), "?");
    EXPECT_DOUBLE_EQ(state->ratingPercent, 0.42) << "nothing judged keeps the percent";
}

TEST_F(PlayStateJudging, ScoreLinesAndFullComboLabels) {
    state->RecalculateRating();
    EXPECT_EQ(state->scoreTxt->get_text().str(), "Score: 0 | Misses: 0 | Rating: ?\n");

    // The ratings are listed best first. Their hit counts decide the label, while the totals given
    // to judged() decide the percent.
    auto sick = state->ratingsData->items[0].as<backend::Rating>();
    auto good = state->ratingsData->items[1].as<backend::Rating>();
    sick->hits = 1;
    state->songScore = 350;
    judged(1, 1);
    EXPECT_EQ(state->scoreTxt->get_text().str(), "Score: 350 | Misses: 0 | Rating: Perfect!! (100%) - SFC\n");
    good->hits = 1;
    // 0.9375 x 16 is 15 of 16, shown as 93.75%. The one "good" hit lowers the label from SFC to
    // GFC.
    judged(0.9375 * 16, 16);
    EXPECT_EQ(state->ratingFC.str(), "GFC");
    EXPECT_EQ(state->scoreTxt->get_text().str(), "Score: 350 | Misses: 0 | Rating: Sick! (93.75%) - GFC\n");
    // Three misses give SDCB, and ten give "Clear" further down. With instakillOnMiss on, the line
    // leaves out the misses part.
    state->songMisses = 3;
    state->instakillOnMiss = true;
    judged(0.5 * 16, 16);
    EXPECT_EQ(state->scoreTxt->get_text().str(), "Score: 350 | Rating: Bruh (50%) - SDCB\n");
    state->songMisses = 10;
    judged(8, 16);
    EXPECT_EQ(state->ratingFC.str(), "Clear");

    // Through the field: a script's replacement is what runs.
    int calls = 0;
    state->updateScore = [&calls](bool) { ++calls; };
    state->RecalculateRating();
    EXPECT_EQ(calls, 1);
}

TEST_F(PlayStateJudging, ComboDigits) {
    // The combo is padded to at least three digits, so 7 is drawn as 007, while 1234 keeps its
    // four.
    struct Row {
        int combo;
        size_t digits;
    };
    for (const Row row : {Row{7, 3}, Row{5, 3}, Row{1234, 4}}) {
        // Empties the group so that its length counts the pictures of this row alone.
        state->comboGroup->clear();
        state->combo = row.combo;
        state->popUpScore(note(1000, 0));
        // The rating picture, then one per digit (the "combo" picture is off by default).
        EXPECT_EQ(static_cast<size_t>(state->comboGroup->get_length()), 1 + row.digits) << row.combo;
    }
}

TEST_F(PlayStateJudging, FadedPopUpsLeaveTheGroup) {
    backend::ClientPrefs::data->comboStacking = true;
    state->showCombo = true;
    // The combo is still 0, drawn as 000, so each hit adds 1 + 1 + 3 = 5 pictures and three hits
    // leave 15.
    for (int hit = 0; hit < 3; ++hit) state->popUpScore(note(1000, 0));
    EXPECT_EQ(state->comboGroup->get_length(), 3 * 5) << "stacked: rating, combo and three digits each";
    // Finishes the fades at once instead of running frames. Their completion is what takes the
    // pictures out of the group.
    flixel::FlxTween::globalManager->completeAll();
    EXPECT_EQ(state->comboGroup->get_length(), 0) << "a long song's hits must not pile up";
}

TEST_F(PlayStateJudging, HealthMovesTheBarWithoutClamping) {
    // The bar reads health through this function over a range of 0 to 2. It captures a plain
    // pointer, as a handle stored in the state's own bar would make the state hold itself.
    state->healthBar = hx::make<objects::Bar>(0, 0, "healthBar", [s = state.get()] { return s->health; }, 0, 2);
    // On the range of 2, 0.3 is 15% and 1.7 is 85%. No frame runs in between, so the setter itself
    // has to refresh the bar.
    for (const auto& [value, percent] : {std::pair{0.3, 15.0}, std::pair{1.7, 85.0}}) {
        EXPECT_DOUBLE_EQ(state->set_health(value), value);
        EXPECT_DOUBLE_EQ(state->healthBar->percent, percent);
    }
    EXPECT_DOUBLE_EQ(state->set_health(2.5), 2.5) << "the setter does not clamp";
}

} // namespace
