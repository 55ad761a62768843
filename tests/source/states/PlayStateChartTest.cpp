// The chart as working data: lanes, sides, sustain pieces and their stretch, note types, the
// event queue with its preloads and stage hooks, and the per-frame firing rule.
#include "RecordingScripts.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/objects/NoteFixture.hpp"

#include "backend/BaseStage.hpp"
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Anon.hpp"
#include "objects/Character.hpp"
#include "states/EventNote.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>

namespace {

using backend::Conductor;
using objects::Note;
using states::EventNote;
using states::PlayState;

hx::Ref<hx::Array> list(std::vector<hx::Dynamic> items) {
    return hx::make<hx::Array>(std::move(items));
}

// Each entry is a list of time in milliseconds, column, hold length and, optionally, note type.
hx::Dynamic section(bool mustHit, std::vector<hx::Dynamic> entries, bool gf = false) {
    return hx::Dynamic(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
        {"sectionNotes", hx::Dynamic(list(std::move(entries)))},
        {"mustHitSection", hx::Dynamic(mustHit)},
        {"gfSection", hx::Dynamic(gf)}}));
}

// Builds the chart's nested shape: the time, then a list of sub-events, each a name with two
// values. An event group may have no sub-events at all.
hx::Dynamic eventGroup(double time, std::vector<std::vector<const char*>> subs) {
    std::vector<hx::Dynamic> items;
    for (const auto& sub : subs) {
        std::vector<hx::Dynamic> values;
        // A null pointer becomes a null value and not empty text, so tests can follow how the two
        // are treated.
        for (const char* v : sub)
            values.emplace_back(v ? hx::Dynamic(v) : hx::Dynamic());
        items.emplace_back(list(values));
    }
    return hx::Dynamic(list({hx::Dynamic(time), hx::Dynamic(list(items))}));
}

// Counts the two queueing hooks a code stage hears.
class CountingStage : public backend::BaseStage {
public:
    // The counters differ by what repeats: two events of one name raise unique twice and pushed
    // once.
    int pushed = 0, unique = 0;
    void eventPushed(hx::Ref<EventNote>) override { ++pushed; }
    void eventPushedUnique(hx::Ref<EventNote>) override { ++unique; }
};

// Works on a state that is made but never run as a scene, with an empty noteGroup supplied by
// hand, so chart loading can be tested on its own through generate.
class PlayStateChart : public note_test::NoteScene {
protected:
    void SetUp() override {
        NoteScene::SetUp();
        state = hx::make<PlayState>();
        state->noteGroup = hx::make<flixel::FlxTypedGroup<flixel::FlxBasic>>();
    }

    // Installs the chart before generateSong turns it into notes and events. At 100 BPM a step
    // lasts 150 ms, which the hold tests count on. Tests that load several charts make a new state
    // for each, so their counts start from nothing.
    void generate(std::vector<hx::Dynamic> sections, std::vector<hx::Dynamic> events = {}) {
        useChart({{"song", hx::Dynamic("test")},
                  {"bpm", hx::Dynamic(100)},
                  {"speed", hx::Dynamic(1)},
                  {"needsVoices", hx::Dynamic(false)},
                  {"notes", hx::Dynamic(list(std::move(sections)))},
                  {"events", hx::Dynamic(list(std::move(events)))}});
        state->generateSong("test");
    }

    hx::Ref<PlayState> state;
};

TEST_F(PlayStateChart, EntriesBecomeNotesOnTheirSides) {
    struct Row {
        bool mustHit;
        double column;
        bool player;
        int lane;
    };
    // Columns up to 3 belong to the side mustHit names, and higher ones to the other side. The
    // side is chosen from the unrounded column and the lane from its whole part modulo 4: 3.7 is
    // above 3, so it switches to the player, yet lands in lane 3. Column 8 wraps to lane 0 on the
    // other side.
    const Row rows[] = {{true, 1, true, 1},  {true, 5, false, 1}, {false, 2, false, 2},
                        {false, 6, true, 2}, {true, 8, false, 0}, {false, 3.7, true, 3}};
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "mustHit " << row.mustHit << ", column " << row.column);
        state = hx::make<PlayState>();
        state->noteGroup = hx::make<flixel::FlxTypedGroup<flixel::FlxBasic>>();
        generate({section(row.mustHit, {hx::Dynamic(list({hx::Dynamic(500), hx::Dynamic(row.column), hx::Dynamic(0)}))})});
        ASSERT_EQ(state->unspawnNotes.size(), 1u);
        const Note& note = *state->unspawnNotes.front();
        EXPECT_EQ(note.mustPress, row.player);
        EXPECT_EQ(note.noteData, row.lane);
        EXPECT_EQ(note.noteType, "");
        EXPECT_DOUBLE_EQ(note.x - (row.player ? sprite_tests::W / 2.0 : 0), PlayState::STRUM_X + Note::swagWidth * row.lane + 50)
            << "a player's note is half the screen to the right";
    }
}

TEST_F(PlayStateChart, HoldsBecomePiecesStretchedBeforeTheEnd) {
    struct Row {
        double length;
        double rate;
        // A hold of at least one step gets its whole steps plus one piece: 375 / 150 is 2.5, so 2
        // + 1 = 3, and 150 gives 1 + 1 = 2. At 149 there is no whole step, and no extra piece
        // either.
        int pieces;
    };
    // 100 BPM: a step is 150 ms.
    for (const Row& row : {Row{149, 1, 0}, Row{150, 1, 2}, Row{375, 1, 3}, Row{375, 2, 3}}) {
        SCOPED_TRACE(testing::Message() << "length " << row.length << ", rate " << row.rate);
        state = hx::make<PlayState>();
        state->noteGroup = hx::make<flixel::FlxTypedGroup<flixel::FlxBasic>>();
        // The rate has to be set before generate, because the stretch is worked out while the
        // pieces are built.
        state->playbackRate = row.rate;
        generate({section(true, {hx::Dynamic(list({hx::Dynamic(1000), hx::Dynamic(0), hx::Dynamic(row.length)}))})});
        ASSERT_EQ(state->unspawnNotes.size(), static_cast<size_t>(row.pieces + 1));
        Note& head = *state->unspawnNotes.front();
        EXPECT_EQ(head.tail->get_length(), row.pieces);
        for (int k = 0; k < row.pieces; ++k) {
            const Note& piece = *state->unspawnNotes[static_cast<size_t>(k + 1)];
            EXPECT_TRUE(piece.isSustainNote);
            // Pieces sit one step apart starting at the head's own time: 1000, 1150 and 1300 for
            // the 375 ms hold. The playback rate does not move them.
            EXPECT_DOUBLE_EQ(piece.strumTime, 1000 + 150.0 * k);
            EXPECT_EQ(piece.parent.get(), &head);
            // The last piece is the hold's end and is not stretched, which also makes it the unit
            // for measuring the others.
            const bool last = k == row.pieces - 1;
            // The note's own hold stretch (step / 100 × 1.05 at speed 1), then the chart's.
            const double stretch =
                last ? 1 : 150.0 / 100 * 1.05 * Note::SUSTAIN_SIZE / double(note_test::HOLD_FRAME_H) / row.rate;
            // Dividing by the last piece's scale cancels the base scale they share and leaves the
            // stretch alone. At rate 2 the body pieces are half as tall as at rate 1.
            EXPECT_NEAR(piece.scale->y / state->unspawnNotes.back()->scale->y, stretch, 1e-9) << "piece " << k;
            EXPECT_DOUBLE_EQ(piece.correctionOffset, head.get_height() / 2);
        }
    }
}

// Checks the whole-step count by itself, without the extra end piece that generateSong adds: 375
// ms gives 2 here and 3 notes in the test above.
TEST(SustainPieces, BoundedByTheMusicAndACapAndNothingForWhatIsNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        // A music length of 0 sets no bound. With 3000 the hold may run from 1000 to the end of
        // the music: 2000 / 150 is 13.3, so 13 pieces. A note at 5000 starts after that end and
        // gets none.
        double time, length, step, music;
        // Huge finite quotients stop at the cap, even when the step is tiny. An infinite length
        // gives 0 and not the cap. A negative length over a negative step divides to a positive
        // number, yet still gives 0, because the step itself must be positive.
        int pieces;
    } rows[] = {
        {1000, 375, 150, 0, 2},
        {1000, 375, 150, 60000, 2},
        {1000, 1e9, 150, 3000, 13}, // to the music's end
        {5000, 1e9, 150, 3000, 0},  // after it
        {1000, 1e9, 150, 0, PlayState::MAX_SUSTAIN_PIECES},
        {1000, 1e300, 150, 0, PlayState::MAX_SUSTAIN_PIECES},
        {1000, 100, 1e-300, 0, PlayState::MAX_SUSTAIN_PIECES},
        {1000, -1e9, 150, 0, 0},
        {1000, -1e9, -150, 0, 0},
        {1000, 375, 0, 0, 0},
        {1000, nan, 150, 0, 0},
        {1000, inf, 150, 0, 0},
        {nan, 375, 150, 0, 0},
        {1000, 375, inf, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.time << " " << r.length << " " << r.step << " " << r.music);
        EXPECT_EQ(PlayState::sustainPieces(r.time, r.length, r.step, r.music), r.pieces);
    }
}

TEST_F(PlayStateChart, AnEndlessHoldIsCutAndANonFiniteOneDropped) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Loading runs inside the capture because the message about the dropped hold goes to standard
    // output.
    const std::string out = assets_test::stdoutOf([&] {
        generate({section(true, {hx::Dynamic(list({hx::Dynamic(1000), hx::Dynamic(0), hx::Dynamic(1e300)})),
                                 hx::Dynamic(list({hx::Dynamic(2000), hx::Dynamic(1), hx::Dynamic(nan)}))})});
    });
    // The cut hold leaves its head, the capped steps and one end piece; the other note adds its
    // head alone, which makes the cap plus 3.
    EXPECT_EQ(state->unspawnNotes.size(), static_cast<size_t>(PlayState::MAX_SUSTAIN_PIECES + 3));
    EXPECT_NE(out.find("Note at 2000 ms: its hold length is not a finite number"), std::string::npos) << out;
    // Looked up by lane, because the first hold's pieces surround this note in time and its index
    // is not worth relying on.
    const auto second = std::find_if(state->unspawnNotes.begin(), state->unspawnNotes.end(),
                                     [](const hx::Ref<Note>& n) { return n->noteData == 1; });
    ASSERT_NE(second, state->unspawnNotes.end());
    // The note itself survives as a plain tap: its length becomes 0 and it has no pieces.
    EXPECT_EQ((*second)->sustainLength, 0);
    EXPECT_EQ((*second)->tail->get_length(), 0);
}

// A number in the fourth place is an index into the list of types, and text is taken as it stands.
// Index 99 gives null, unlike an entry with no fourth value, whose type is empty text.
TEST_F(PlayStateChart, NoteTypesByNameOrByTheEditorsIndex) {
    generate({section(true, {hx::Dynamic(list({hx::Dynamic(100), hx::Dynamic(0), hx::Dynamic(0), hx::Dynamic(3)})),
                             hx::Dynamic(list({hx::Dynamic(200), hx::Dynamic(1), hx::Dynamic(0), hx::Dynamic(99)})),
                             hx::Dynamic(list({hx::Dynamic(300), hx::Dynamic(2), hx::Dynamic(0), hx::Dynamic("Mine")})),
                             hx::Dynamic(list({hx::Dynamic(400), hx::Dynamic(3), hx::Dynamic(0), hx::Dynamic(3)}))})});
    ASSERT_EQ(state->unspawnNotes.size(), 4u);
    EXPECT_EQ(state->unspawnNotes[0]->noteType, "Hurt Note");
    EXPECT_TRUE(state->unspawnNotes[1]->noteType.isNull()) << "beyond the list";
    EXPECT_EQ(state->unspawnNotes[2]->noteType, "Mine");
    // Types are listed in order of first use. The null from index 99 takes a place of its own, and
    // the second use of index 3 adds nothing.
    std::vector<std::string> types;
    for (const hx::Dynamic& t : state->noteTypes->items)
        types.push_back(t.toString().str());
    EXPECT_EQ(types, (std::vector<std::string>{"Hurt Note", "null", "Mine"})) << "each type once";
}

TEST_F(PlayStateChart, EventsQueueWithTheNoteOffsetAndTheirHooksOnce) {
    // The offset must be set before the chart is loaded, since it is added as events are queued:
    // 1000 + 20 = 1020.
    backend::ClientPrefs::data->noteOffset = 20;
    auto stage = hx::make<CountingStage>();
    state->stages->push(hx::Dynamic(stage));
    states_test::Log log;
    auto lua = hx::make<states_test::RecordingLua>(log, "a.lua");
    state->luaArray.push_back(lua);
    // The group at 1500 has no sub-events, so it queues nothing and the count stays at 2.
    generate({}, {eventGroup(1000, {{"Flash", "1", nullptr}, {"Flash", "2", "x"}}), eventGroup(1500, {})});
    ASSERT_EQ(state->eventNotes.size(), 2u);
    EXPECT_DOUBLE_EQ(state->eventNotes[0]->strumTime, 1020);
    EXPECT_TRUE(state->eventNotes[0]->value2.isNull()) << "kept as written";
    // The stage hears one hook for each event and the other once per name, so two "Flash" events
    // give 2 and 1.
    EXPECT_EQ(stage->unique, 2);
    EXPECT_EQ(stage->pushed, 1);
    EXPECT_EQ(state->eventsPushed->get_length(), 1);
    ASSERT_EQ(lua->argsSeen.size(), 2u);
    EXPECT_EQ(lua->argsSeen[0][2].toString(), "") << "scripts see null values as empty text";
    // Scripts are given the time with the offset already added, the same as the queued event
    // holds.
    EXPECT_DOUBLE_EQ(lua->argsSeen[0][3].asFloat(), 1020);
}

TEST_F(PlayStateChart, ChangeCharacterPreloadsIntoTheNamedMap) {
    state->gf = hx::make<objects::Character>(0, 0, "gf");
    state->boyfriendGroup = hx::make<flixel::FlxSpriteGroup>();
    state->dadGroup = hx::make<flixel::FlxSpriteGroup>();
    state->gfGroup = hx::make<flixel::FlxSpriteGroup>();
    // The first value picks the map, by number or by name. "pico" is asked for under both "1" and
    // "bf" and ends up in both maps, so a name is tracked per map and not across them.
    generate({}, {eventGroup(100, {{"Change Character", "1", "pico"}, {"Change Character", "0", "mom"},
                                   {"Change Character", "bf", "pico"}, {"Change Character", "0", "mom"},
                                   {"Change Character", "dad", "../evil"}})});
    EXPECT_TRUE(state->gfMap->exists("pico")) << "\"1\" preloads the girlfriend";
    EXPECT_TRUE(state->dadMap->exists("mom")) << "\"0\" preloads the opponent";
    EXPECT_TRUE(state->boyfriendMap->exists("pico"));
    // Three events name the opponent: the second "mom" finds the first, and "../evil" is refused,
    // which leaves one entry.
    EXPECT_EQ(state->dadMap->count(), 1) << "once per name; a path-like name loads nothing";
    EXPECT_DOUBLE_EQ(state->dadMap->get("mom").as<objects::Character>()->alpha, 0.00001);
}

// The comparison includes the exact time: nothing fires at 999, and "A" fires at 1000. Fired
// events leave from the front, so "B" is next, and a clock far past its time still fires it.
TEST_F(PlayStateChart, EventsFireOnceTheClockReachesThem) {
    generate({}, {eventGroup(1000, {{"A", "", ""}}), eventGroup(2000, {{"B", "", ""}})});
    Conductor::songPosition = 999;
    state->checkEventNote();
    EXPECT_EQ(state->eventNotes.size(), 2u);
    Conductor::songPosition = 1000;
    state->checkEventNote();
    ASSERT_EQ(state->eventNotes.size(), 1u);
    EXPECT_EQ(state->eventNotes.front()->event, "B");
    Conductor::songPosition = 5000;
    state->checkEventNote();
    EXPECT_TRUE(state->eventNotes.empty());
}

TEST_F(PlayStateChart, EarlyTriggersComeFromScriptsOrTheBuiltInTable) {
    auto grubbins = hx::make<EventNote>();
    grubbins->event = "Kill Grubbins";
    auto other = hx::make<EventNote>();
    other->event = "Other";
    // No script is attached yet, so these two answers come from the built-in table, where a name
    // without an entry gives 0.
    EXPECT_DOUBLE_EQ(state->eventEarlyTrigger(grubbins), 280);
    EXPECT_DOUBLE_EQ(state->eventEarlyTrigger(other), 0);
    states_test::Log log;
    auto lua = hx::make<states_test::RecordingLua>(log, "a.lua");
    // Answers 50 to whatever hook it is asked, so it is attached after the table checks; earlier
    // it could have replaced their results.
    lua->answer = [](const hx::String&, std::span<const hx::Dynamic>) { return hx::Dynamic(50); };
    state->luaArray.push_back(lua);
    EXPECT_DOUBLE_EQ(state->eventEarlyTrigger(other), 50);
}

} // namespace
