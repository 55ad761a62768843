// The play-test opened over the editor as its play-test key does: the notes it builds from the
// editor's position, presses injected through the platform's key events, misses and sustains,
// the accuracy labels and score line, the rate, and the way back to the editor.
#include "ChartEditorScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/SaveVariables.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxTimer.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "tests/engine/input/InputEvents.hpp"

#include <cmath>
#include <set>

namespace editors_test {
namespace {

using backend::Conductor;
using objects::Note;
using states::editors::ChartingState;
using states::editors::EditorPlayState;

// 150 BPM: a beat is 400 ms, a step 100 ms; each section four beats (1600 ms), the third at
// 100 BPM. NOTES stands for the second section's note list.
const char* const playChart = R"({"song": {"song": "SONG", "bpm": 150, "speed": 1, "needsVoices": false,
    "player1": "bf", "player2": "dad", "gfVersion": "gf", "stage": "stage", "events": [],
    "notes": [
        {"sectionNotes": [], "sectionBeats": 4, "mustHitSection": true},
        {"sectionNotes": [NOTES], "sectionBeats": 4, "mustHitSection": true},
        {"sectionNotes": [[3300, 0, 0], [3400, 5, 0]], "sectionBeats": 4, "mustHitSection": false,
         "changeBPM": true, "bpm": 100},
        {"sectionNotes": [], "sectionBeats": 4, "mustHitSection": true}]}})";

// Each test writes a chart, opens the editor on one of its sections and starts the play-test over
// it. From then on Conductor::songPosition is the clock: tests run frames until it reaches a time,
// inject a key there and read the counters. Running by clock and not by frame count keeps the
// tests independent of the frame length.
class EditorPlayStateTest : public ChartEditorScene {
protected:
    // The editor on a chart of that song, at that section; the track's length, 0 for none.
    ChartingState& openAt(const std::string& song, const std::string& notes, int section, int instMs = 0) {
        // Track and chart have to be on disk before open(), which reads them.
        if (instMs > 0) writeTrack(song, "Inst", instMs);
        std::string chart = playChart;
        // The placeholders are in capitals, so the search passes the lower-case "song" and "notes"
        // keys of the chart itself.
        chart.replace(chart.find("SONG"), 4, song);
        chart.replace(chart.find("NOTES"), 5, notes);
        useChart(song, chart);
        ChartingState& state = open();
        // The play-test's music keeps the frames' pace, so a slow machine plays the same run.
        harness->holdTime();
        // Section 1 starts at 1600 ms, and the play-test begins where the editor stands.
        state.changeSection(section);
        return state;
    }
    // One frame has already run on return, so the clock is 1000 / 60 ms into the lead-in and not
    // at its very start.
    EditorPlayState& started() {
        playtest();
        frames(1);
        EXPECT_TRUE(playtestOpen());
        return *playtestOpen();
    }
    // Frames until the clock reaches `time` (while the play-test is open).
    void until(double time) {
        // The loop also ends when the play-test closes or the frame limit is reached. The clock
        // may pass the asked time by up to one frame, so tests leave some room around it.
        for (int i = 0; i < 100000 && playtestOpen() && Conductor::songPosition < time; ++i)
            frames(1);
    }
    // No frame follows the release, so a check made right after press() still sees the receptor as
    // the key press left it.
    void press(SDL_Scancode key) {
        harness->inject(input_test::keyDown(key));
        frames(1);
        harness->inject(input_test::keyUp(key));
    }
    static std::string animationOf(objects::StrumNote* strum) {
        const auto& current = strum->animation->get_curAnim();
        // A receptor without a current animation gives an empty name instead of a null access.
        return current ? current->name.str() : "";
    }
    // The notes in play before `time`.
    static int liveBefore(const EditorPlayState& play, double time) {
        int count = 0;
        // Counts heads and sustain pieces alike, but not notes that still wait to be spawned.
        play.notes->forEachAlive([&](Note* n) { count += n->strumTime < time; });
        return count;
    }
};

TEST_F(EditorPlayStateTest, BuildsFromTheEditorsPositionAndRate) {
    ChartingState& editor = openAt("built", "[1599, 0, 0], [1600, 1, 0], [1700, 5, 0], [1800, 2, 250], [1900, 3, 99]", 1);
    editor.playbackSpeed = 1.5;
    EditorPlayState& play = started();
    EXPECT_DOUBLE_EQ(play.startPos, 1600);
    EXPECT_DOUBLE_EQ(play.playbackRate, 1.5);
    // Ten frames at 60 a second are 166.67 ms, and the rate of 1.5 widens that to 250 ms of song
    // time.
    EXPECT_NEAR(Conductor::safeZoneOffset, 10.0 / 60 * 1000 * 1.5, 1e-9);
    EXPECT_DOUBLE_EQ(play.startOffset, 400) << "one beat at the tempo in force when it opened";
    EXPECT_DOUBLE_EQ(play.noteKillOffset, 525);
    EXPECT_FALSE(flixel::FlxG::mouse->visible);
    EXPECT_EQ(play.scoreTxt->get_text(), "Hits: 0 | Misses: 0 | Rating: ?");
    EXPECT_EQ(play.ratingFC, "Clear");
    EXPECT_EQ(play.strumLineNotes->members.size(), 8u);
    EXPECT_EQ(play.members.back(), play.notes.get()) << "the notes are drawn last";

    // Everything that waits or is in play, in time order.
    std::vector<Note*> all;
    // A note is either in the group or still in the waiting list, depending on how far ahead it
    // lies. Joining the two makes the check independent of that look-ahead.
    play.notes->forEachAlive([&](Note* n) { all.push_back(n); });
    for (const auto& n : play.unspawnNotes)
        all.push_back(n.get());
    // Notes at the same time may end up in either order, which does no harm: the checks below go
    // by time, type and lane.
    std::sort(all.begin(), all.end(), [](Note* a, Note* b) { return a->strumTime < b->strumTime; });
    std::vector<double> times;
    for (Note* n : all)
        times.push_back(n->strumTime);
    // The head at 1800 has pieces at 1800, 1900 and 2000, one step of 100 ms apart: 250 ms holds
    // two full steps, and one piece is added. The 99 ms sustain of the note at 1900 holds no full
    // step and gets none.
    EXPECT_EQ(times, (std::vector<double>{1600, 1700, 1800, 1800, 1900, 1900, 2000, 3300, 3400}));
    ASSERT_EQ(all.size(), 9u) << "1599 is dropped; the 250 ms sustain has 3 pieces, the 99 ms one none";
    EXPECT_DOUBLE_EQ(all.front()->strumTime, 1600) << "an entry at the editor's position plays";
    int pieces = 0;
    for (Note* n : all)
        if (n->isSustainNote) {
            ++pieces;
            EXPECT_EQ(n->noteData, 2);
            EXPECT_TRUE(n->parent);
        }
    EXPECT_EQ(pieces, 3);
    for (Note* n : all) {
        // In a section with mustHitSection set, lanes 0 to 3 are the player's, so lane 5 at 1700
        // is the opponent's. The third section has it unset and the sides swap: lane 0 at 3300 is
        // the opponent's and lane 5 at 3400 the player's.
        const bool opponent = n->strumTime == 1700 || n->strumTime == 3300;
        if (opponent || n->strumTime == 3400) {
            EXPECT_EQ(n->mustPress, !opponent) << n->strumTime;
        }
    }
}

TEST_F(EditorPlayStateTest, TheLeadInIsOneBeatOfRealTimeAtAnyRate) {
    ChartingState& editor = openAt("lead", "[1600, 0, 0]", 1);
    editor.playbackSpeed = 2;
    EditorPlayState& play = started();
    EXPECT_TRUE(play.startingSong);
    // The lead-in starts at 1600 - 400 = 1200. The frame in started() and these twelve bring the
    // clock to about 1516.7, still short of 1600.
    frames(12, 0.025);
    EXPECT_NEAR(Conductor::songPosition, 1600 - 400 + 1000.0 / 60 + 12 * 25, 1e-6) << "real time, not twice it";
    EXPECT_NE(play.dataTxt->get_text().view().find("\n\t\t\t\t\t\t\nSection: "), std::string_view::npos);
    // Four more frames reach 1616.7 and so start the song.
    frames(4, 0.025);
    EXPECT_FALSE(play.startingSong);
    frames(1, 0.025);
    // The 16.7 ms by which the lead-in overran are carried into the song, and the following 25 ms
    // frame counts as 50: 1600 + 16.7 + 50.
    EXPECT_NEAR(Conductor::songPosition, play.startPos + (1000.0 / 60 + 16 * 25 - 400) + 2 * 25, 1e-6)
        << "then at twice the rate";
}

TEST_F(EditorPlayStateTest, APressHitsTheEarlierOfTwoAndRemovesAStackedTwin) {
    openAt("pressed", "[1600, 0, 0], [1600.5, 0, 0], [1660, 1, 0], [1700, 1, 0]", 1);
    EditorPlayState& play = started();
    // Both notes of lane 0 are then within reach, 20 and 20.5 ms ahead, and yet one press counts
    // as one hit.
    until(1600 - 20);
    ASSERT_TRUE(play.startingSong) << "pressed during the lead-in, judged on its clock";
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(play.songHits, 1);
    EXPECT_EQ(play.totalPlayed, 1);
    EXPECT_EQ(play.combo, 1);
    EXPECT_EQ(liveBefore(play, 2000), 2) << "the hit head and its stacked twin are gone";
    EXPECT_EQ(play.ratingFC, "SFC");
    EXPECT_EQ(play.scoreTxt->get_text(), "Hits: 1 | Misses: 0 | Rating: 100% - SFC");
    EXPECT_EQ(animationOf(play.playerStrums->memberAt(0)), "confirm");

    press(SDL_SCANCODE_DOWN);
    EXPECT_EQ(play.songHits, 2) << "1660 and 1700 are both in reach; the earlier one is hit";
    EXPECT_EQ(liveBefore(play, 2000), 1);
    bool laterLeft = false;
    play.notes->forEachAlive([&](Note* n) { laterLeft = n->strumTime == 1700; });
    EXPECT_TRUE(laterLeft);
    EXPECT_EQ(play.ratingFC, "GFC") << "60 ms late is good";

    // Lane 3 has no note at all, so the receptor reacts but neither hits nor misses change.
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(play.songHits, 2) << "a press with nothing in reach costs nothing";
    EXPECT_EQ(play.songMisses, 0);
    EXPECT_EQ(animationOf(play.playerStrums->memberAt(3)), "pressed");
}

TEST_F(EditorPlayStateTest, MissesCountAndNameTheLabel) {
    std::string notes;
    // Ten player notes from 1600 to 2500, far enough apart that they are missed one after the
    // other.
    for (int i = 0; i < 10; ++i)
        notes += std::string(i ? ", " : "") + "[" + std::to_string(1600 + 100 * i) + ", 0, 0]";
    // Lane 4 belongs to the opponent here. A count of eleven at the end would mean that it was
    // taken for a miss.
    notes += ", [1650, 4, 0]";
    openAt("missed", notes, 1);
    EditorPlayState& play = started();
    // Ten milliseconds past the first note's limit, with the second note's still 90 ms away.
    until(1600 + play.noteKillOffset + 10);
    EXPECT_EQ(play.songMisses, 1);
    EXPECT_EQ(play.ratingFC, "SDCB");
    EXPECT_EQ(play.scoreTxt->get_text(), "Hits: 0 | Misses: 1 | Rating: 0% - SDCB");
    until(2500 + play.noteKillOffset + 10);
    EXPECT_EQ(play.songMisses, 10) << "the opponent's note never counts";
    // A single miss gave "SDCB"; with ten the label is "Clear", the same as before any note was
    // judged.
    EXPECT_EQ(play.ratingFC, "Clear");
    EXPECT_EQ(play.combo, 0);
}

TEST_F(EditorPlayStateTest, ManyNotesAtOneInstantEnterTogetherAndEachIsJudgedAndLeavesOnce) {
    // Five notes a lane on both rows at 2000, then one of each row's left lane at 2300.
    std::string notes;
    // The remainder of i by 8 spreads forty notes over eight lanes, five in each, and the two at
    // 2300 make 42.
    for (int i = 0; i < 40; ++i)
        notes += "[2000, " + std::to_string(i % 8) + ", 0], ";
    notes += "[2300, 0, 0], [2300, 4, 0]";
    openAt("stacked", notes, 1);
    EditorPlayState& play = started();
    // The third section's notes come later.
    const auto before3000 = [&] {
        // Goes through dead notes too, so one that was judged but not taken out of the group would
        // still be found.
        std::vector<Note*> in;
        play.notes->forEach([&](Note* n) {
            if (n->strumTime < 3000) in.push_back(n);
        });
        return in;
    };
    const std::vector<Note*> entered = before3000();
    // The references keep the notes alive after they leave the group, so their flags can be read
    // later.
    const std::vector<hx::Ref<Note>> all(entered.begin(), entered.end());
    ASSERT_EQ(all.size(), 42u);
    // A note that was put into the group twice would make the set smaller than the list.
    std::set<Note*> distinct;
    for (const hx::Ref<Note>& n : all) {
        distinct.insert(n.get());
        EXPECT_TRUE(n->spawned);
    }
    EXPECT_EQ(distinct.size(), all.size()) << "each entered once";

    until(2000 + play.noteKillOffset + 10);
    for (const hx::Ref<Note>& n : all) {
        if (n->strumTime > 2000) continue;
        EXPECT_FALSE(n->exists);
        // The opponent's notes leave as hits of the opponent, the player's as misses; exactly one
        // of the two holds for each note.
        EXPECT_EQ(n->hitByOpponent, !n->mustPress);
    }
    // Twenty player notes stood in four stacks of five, and each stack costs a single miss.
    EXPECT_EQ(play.songMisses, 4) << "one a lane: a missed note takes the notes stacked on it";
    EXPECT_EQ(play.totalPlayed, 4);
    const std::vector<Note*> left = before3000();
    ASSERT_EQ(left.size(), 1u) << "the opponent's 2300 is hit and gone, the player's still waits";
    EXPECT_TRUE(left[0]->mustPress);
    EXPECT_EQ(left[0]->strumTime, 2300);
    EXPECT_TRUE(left[0]->alive);

    // The player's last note adds the fifth miss, and nothing older is counted again.
    until(2300 + play.noteKillOffset + 10);
    EXPECT_EQ(play.songMisses, 5);
    EXPECT_TRUE(before3000().empty());
}

TEST_F(EditorPlayStateTest, StrictSustainsWriteOffTheTailOfAMissedHead) {
    for (bool strict : {true, false}) {
        // Set before the play-test opens, so that the whole run is judged by the one rule.
        backend::ClientPrefs::data->guitarHeroSustains = strict;
        openAt(strict ? "strict" : "loose", "[1600, 0, 300]", 1);
        EditorPlayState& play = started();
        // A 300 ms sustain has four pieces, at 1600 to 1900, so every one of them is past its
        // limit by then.
        until(2100 + play.noteKillOffset + 10);
        // Strict: the unhit sustain costs one miss at most; loose: the head and each of its 4 pieces.
        EXPECT_LE(play.songMisses, strict ? 1 : 5);
        // Together with the check above this fixes the loose case at exactly 5, while the strict
        // one may give 0 or 1.
        EXPECT_GE(play.songMisses, strict ? 0 : 5);
        // Drops the first run's harness, so that the second pass opens the editor afresh.
        harness.reset();
    }
}

TEST_F(EditorPlayStateTest, HeldSustainsAreHitPieceByPiece) {
    backend::ClientPrefs::data->guitarHeroSustains = true;
    openAt("held", "[1600, 0, 300]", 1);
    EditorPlayState& play = started();
    until(1600 - 20);
    // One key-down and no release until the end: the head is hit by the press, the pieces by the
    // key being held.
    harness->inject(input_test::keyDown(SDL_SCANCODE_LEFT));
    until(2100 + play.noteKillOffset + 10);
    EXPECT_EQ(play.songHits, 1) << "pieces change no counts";
    EXPECT_EQ(play.combo, 1);
    EXPECT_EQ(play.songMisses, 0);
    harness->inject(input_test::keyUp(SDL_SCANCODE_LEFT));
}

TEST_F(EditorPlayStateTest, AtRateTwoTheWindowsAndLookAheadScale) {
    ChartingState& editor = openAt("rated", "[1600, 0, 0], [5150, 1, 0], [5250, 2, 0]", 1);
    editor.playbackSpeed = 2;
    EditorPlayState& play = started();
    EXPECT_NEAR(Conductor::safeZoneOffset, 333.333333, 1e-5);
    bool near = false, far = false;
    play.notes->forEachAlive([&](Note* n) {
        // The flags are gathered with |= because other notes follow in the same loop and must not
        // overwrite a find.
        near |= n->strumTime == 5150;
        far |= n->strumTime == 5250;
    });
    // The limit is 1216.7 + 4000 = 5216.7, which lies between the two notes at 5150 and 5250.
    EXPECT_TRUE(near) << "in play up to 4000 ms ahead of the clock at 1216.7";
    EXPECT_FALSE(far);
    // In song time 80 ms is more than the roughly 60 ms that cost the top label in the rate 1
    // test. Just the division by the rate makes it 40 ms and keeps "SFC".
    until(1600 - 80);
    press(SDL_SCANCODE_LEFT);
    EXPECT_EQ(play.ratingFC, "SFC") << "80 ms early at rate 2 is judged as 40 ms";
}

TEST_F(EditorPlayStateTest, PopUpsScaleWithTheRateStayUnderTheReceptorsAndAreShownAgain) {
    ChartingState& editor = openAt("popped", "", 1);
    editor.playbackSpeed = 2;
    EditorPlayState& play = started();
    // Calls popUpScore directly with a note at the current clock, so the hit is perfectly timed
    // and the combo can be chosen freely without playing up to it.
    const auto hit = [&](int combo) {
        play.combo = combo;
        auto note = hx::make<Note>(Conductor::songPosition, 0);
        note->mustPress = true;
        play.popUpScore(note);
    };
    const size_t before = play.members.size();
    hit(1000);
    ASSERT_EQ(play.members.size(), before + 6) << "judgement, combo picture and four digits";
    // New pop-ups are inserted right before the receptors in the member list, so the six just made
    // are the six in front of that index, and the receptors are drawn over them.
    const int receptors = play.indexOf(play.strumLineNotes.get());
    for (int i = receptors - 6; i < receptors; ++i) {
        auto* sprite = dynamic_cast<flixel::FlxSprite*>(play.members[static_cast<size_t>(i)]);
        ASSERT_TRUE(sprite);
        EXPECT_DOUBLE_EQ(sprite->scrollFactor->x, 1) << "pop-ups follow the editor's camera";
    }
    auto* judgement = dynamic_cast<flixel::FlxSprite*>(play.members[static_cast<size_t>(receptors - 6)]);
    // The acceleration grows with the square of the rate: to follow the same path in half the
    // time, a falling object needs four times the pull.
    EXPECT_DOUBLE_EQ(judgement->acceleration->y, 550 * 2 * 2);

    // Twenty hits a second for five seconds, five pop-ups each: the faded ones are used again,
    // so about half a second's worth (50) is ever made.
    for (int i = 0; i < 100; ++i) {
        // A combo of 5 makes five sprites, so a hundred hits without reuse would add 500 members.
        hit(5);
        frames(1, 0.05);
    }
    EXPECT_LT(play.members.size(), before + 100);
}

TEST_F(EditorPlayStateTest, EscapeReturnsPausedAtTheStartWithCallbackAndTempo) {
    ChartingState& editor = openAt("returned", "[3300, 0, 0]", 1, 20000);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 150);
    bool called = false;
    editor.playbackSpeed = 1.5;
    playtest();
    // This takes the place of the end callback the editor put aside for the time of the play-test,
    // so its return can be recognised.
    editor.playtestingOnComplete = [&] { called = true; };
    // The key that opened it is down in its first frame.
    harness->inject(input_test::keyDown(SDL_SCANCODE_ESCAPE));
    frames(1);
    harness->inject(input_test::keyUp(SDL_SCANCODE_ESCAPE));
    ASSERT_TRUE(playtestOpen()) << "the opening Escape does not close it";
    // The third section starts at 3200, so by 3900 its change to 100 BPM has been applied.
    until(3300 + 600);
    ASSERT_TRUE(playtestOpen()) << "still open past the note";
    EXPECT_FALSE(playtestOpen()->startingSong);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 100) << "the play-test took the third section's tempo";

    press(SDL_SCANCODE_ESCAPE);
    // The play-test asks to be closed in the frame of the key press, and the editor is rid of it
    // after the next one.
    frames(1);
    EXPECT_FALSE(playtestOpen());
    flixel::FlxSound& music = *flixel::FlxG::sound->music;
    EXPECT_FALSE(music.get_playing());
    // Back to where the play-test began, not to the place the music had reached.
    EXPECT_NEAR(music.get_time(), 1600, 1);
    ASSERT_TRUE(music.onComplete);
    // Called by hand instead of playing the 20 second track to its end.
    music.onComplete();
    EXPECT_TRUE(called) << "the editor's end callback is back";
    EXPECT_FALSE(editor.playtesting);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 150) << "the shown section's tempo again";
    EXPECT_TRUE(flixel::FlxG::mouse->visible);

    // Clearly away from 1600, so rewinding on the close of any sub-state would show.
    music.set_time(5000);
    editor.openSubState(hx::make<flixel::FlxSubState>());
    frames(1);
    editor.closeSubState();
    frames(1);
    EXPECT_NEAR(music.get_time(), 5000, 1) << "a sub-state closed later leaves the music alone";
}

TEST_F(EditorPlayStateTest, TheEndOfTheMusicWaitsTheNoteOffsetAndEscapeCutsItShort) {
    // The wait of five seconds is long enough for Escape to arrive well before it runs out.
    backend::ClientPrefs::data->noteOffset = 5000;
    // A track of 300 ms from the first section on, so the music ends soon after the lead-in.
    openAt("ending", "", 0, 300);
    EditorPlayState& play = started();
    for (int i = 0; i < 200000 && !play.finishTimer; ++i)
        frames(1);
    ASSERT_TRUE(play.finishTimer) << "the music ended";
    EXPECT_TRUE(playtestOpen()) << "waiting the note offset";
    // Held, so they can still be read once Escape has closed the play-test.
    const hx::Ref<EditorPlayState> closed(&play);
    // A second reference to the timer, because closing clears the play-test's own while the
    // timer's state is still to be checked.
    const hx::Ref<flixel::FlxTimer> timer = play.finishTimer;
    press(SDL_SCANCODE_ESCAPE);
    frames(1);
    EXPECT_FALSE(playtestOpen());
    EXPECT_FALSE(closed->finishTimer);
    EXPECT_FALSE(timer->active) << "the wait is cancelled, not left to run out";
    // The preferences are shared by the whole program, so the long offset is taken back.
    backend::ClientPrefs::data->noteOffset = 0;
}

TEST_F(EditorPlayStateTest, EscapeDuringTheLeadInClosesBeforeAnySound) {
    openAt("early", "[1600, 0, 0]", 1, 20000);
    // Keeps the play-test readable after it has closed.
    const hx::Ref<EditorPlayState> play(&started());
    // Three frames in all are 50 ms of the 400 ms lead-in, so the song cannot have started yet.
    frames(2);
    press(SDL_SCANCODE_ESCAPE);
    frames(1);
    EXPECT_FALSE(playtestOpen());
    EXPECT_TRUE(play->startingSong);
    EXPECT_FALSE(flixel::FlxG::sound->music->get_playing());
    // The editor's music stands paused at the section's start, as after an Escape later in the
    // song.
    EXPECT_NEAR(flixel::FlxG::sound->music->get_time(), 1600, 1);
}

} // namespace
} // namespace editors_test
