// Drawing the chart on the grid: note and bar places, type labels, event markers and their
// labels, the next section's notes and events, the tempo a redraw sets, and the icons.
#include "ChartEditorScene.hpp"

#include "backend/Conductor.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/Note.hpp"
#include "shaders/RGBPalette.hpp"
#include "states/editors/AttachedFlxText.hpp"

#include <limits>

namespace editors_test {
namespace {

using backend::Conductor;
using objects::Note;
using states::editors::AttachedFlxText;
using states::editors::ChartingState;

// 150 BPM: a step is 100 ms, 40 px at zoom 1. Section 1 is the opponent's and changes tempo.
const char* const drawnChart = R"({"song": {"song": "Drawn", "bpm": 150, "speed": 1, "needsVoices": false,
    "player1": "bf", "player2": "dad", "gfVersion": "gf", "stage": "stage",
    "notes": [
        {"sectionNotes": [[250, 5, 400], [300, 2, 1], [500, 0, 0, "Hurt Note"], [600, 1, 0, 3], [700, 2, 0, "Mystery"],
                          [800, 3, 0], [900, 4, 0, 0]],
         "sectionBeats": 4, "mustHitSection": true, "gfSection": false, "bpm": 150, "changeBPM": false},
        {"sectionNotes": [[1700, 1, 0], [1800, 5, 0], [0, 0, 0]],
         "sectionBeats": 4, "mustHitSection": false, "gfSection": true, "bpm": 75, "changeBPM": true},
        {"sectionNotes": [[4000, 0, 0]], "sectionBeats": 4, "mustHitSection": true, "bpm": 75, "changeBPM": false}],
    "events": [[1234.5, [["Play Sound", "x", ""]]], [400, [["A", "1", "2"], ["B", "", ""], ["C", "", ""]]],
               [1600, [["Hey!", "BF", ""]]], [99999, [["Far", "", ""]]]]}})";

// Fixture for tests of the drawn grid. It opens the editor on the Drawn chart and finds drawn
// notes by chart time and type labels by the note they track, so the tests don't depend on the
// order inside the groups.
class ChartDrawing : public ChartEditorScene {
protected:
    ChartingState& openDrawn() {
        // The track and the chart are in place before open(), which returns the editor that the
        // tests read.
        writeTrack("drawn", "Inst", 20000);
        useChart("drawn", drawnChart);
        return open();
    }
    // The drawn note standing for a chart time, in a group.
    static Note* at(flixel::FlxTypedGroup<Note>& group, double time) {
        // Compares times exactly, which works because the tests pass the same literals as the
        // chart. Event markers share this group with the notes, so a time such as 1234.5 finds an
        // event. The first match wins, and a time that isn't drawn gives null.
        for (size_t i = 0; i < group.members.size(); ++i)
            if (group.memberAt(i)->strumTime == time) return group.memberAt(i);
        return nullptr;
    }
    static AttachedFlxText* labelOf(ChartingState& editor, const Note* note) {
        // Matches by identity of the tracked sprite, not by position, so a label is found before
        // it has moved to its note. The note must not be null, or a label without a tracker would
        // match.
        for (size_t i = 0; i < editor.curRenderedNoteType->members.size(); ++i)
            if (editor.curRenderedNoteType->memberAt(i)->sprTracker.get() == note)
                return editor.curRenderedNoteType->memberAt(i);
        return nullptr;
    }
};

// The event lane takes the first 40 px, so column c starts at 40 + 40c and column 5 at 240. At 100
// ms and 40 px a step, 250 ms lies 2.5 steps down, at y = 100.
TEST_F(ChartDrawing, NotesAndSustainBarsStandOnTheirCells) {
    ChartingState& editor = openDrawn();
    Note* held = at(*editor.curRenderedNotes, 250);
    ASSERT_TRUE(held);
    EXPECT_DOUBLE_EQ(held->x, 240);
    EXPECT_DOUBLE_EQ(held->y, 100);
    EXPECT_DOUBLE_EQ(held->width, 40);
    EXPECT_FALSE(held->mustPress) << "column 5 of a must-hit section is the opponent's";
    EXPECT_TRUE(at(*editor.curRenderedNotes, 300)->mustPress);

    ASSERT_EQ(editor.curRenderedSustains->members.size(), 2u) << "bars only for sustains above 0";
    flixel::FlxSprite* bar = editor.curRenderedSustains->memberAt(0);
    // The 8 px bar is centred in the 40 px cell: 240 + (40 - 8) / 2 = 256. It starts at half the
    // cell's height, 100 + 20. The 400 ms hold gives 4 steps of 40 px plus 20, so 180.
    EXPECT_DOUBLE_EQ(bar->x, 256);
    EXPECT_DOUBLE_EQ(bar->y, 120);
    EXPECT_DOUBLE_EQ(bar->width, 8);
    EXPECT_DOUBLE_EQ(bar->height, 180);
    EXPECT_DOUBLE_EQ(editor.curRenderedSustains->memberAt(1)->height, 40) << "the minimum at zoom 1";

    // Index 0 is zoom 0.25, where a step is 10 px, so 250 ms moves from y = 100 to 25. The 1 ms
    // hold shows the minimum height: 25 fits half a zoomed cell plus half a full one, 5 + 20, just
    // as 40 fits 20 + 20 at zoom 1.
    editor.curZoom = 0;
    editor.reloadGridLayer();
    EXPECT_DOUBLE_EQ(editor.curRenderedSustains->memberAt(1)->height, 25) << "the minimum at zoom 0.25";
    EXPECT_DOUBLE_EQ(at(*editor.curRenderedNotes, 250)->y, 25);
}

TEST_F(ChartDrawing, AHoldBarStopsAtTheGridAndALengthWithNoValueDrawsNone) {
    ChartingState& editor = openDrawn();
    const hx::Ref<Note> held(at(*editor.curRenderedNotes, 250));
    ASSERT_TRUE(held);
    // A finite but huge length still gets a bar, cut to the grid's height. Infinity and NaN below
    // have no usable height, so setupSusNote returns null for them.
    held->sustainLength = 1e300;
    const hx::Ref<flixel::FlxSprite> bar = editor.setupSusNote(held);
    ASSERT_TRUE(bar);
    EXPECT_DOUBLE_EQ(bar->height, editor.gridBG->height);
    for (double length : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        held->sustainLength = length;
        EXPECT_FALSE(editor.setupSusNote(held)) << length;
    }
}

TEST_F(ChartDrawing, TypeLabelsNameTheTypesIndexAndDrawingRewritesNumbers) {
    ChartingState& editor = openDrawn();
    const struct {
        double time;
        const char* label;
    } cases[] = {{500, "3"}, {600, "3"}, {700, "?"}, {800, nullptr}, {900, nullptr}, {250, nullptr}};
    for (const auto& c : cases) {
        AttachedFlxText* label = labelOf(editor, at(*editor.curRenderedNotes, c.time));
        if (!c.label) {
            EXPECT_FALSE(label) << c.time;
            continue;
        }
        ASSERT_TRUE(label) << c.time;
        EXPECT_EQ(label->get_text(), c.label) << c.time;
        EXPECT_DOUBLE_EQ(label->xAdd, -32);
        EXPECT_DOUBLE_EQ(label->yAdd, 6);
    }
    // Drawing also edits the chart data. Entry 3 is the note at 600 ms, whose number 3 becomes a
    // name. Entry 6, at 900 ms, loses its fourth element 0 and shrinks from four values to three.
    const auto* entries = editor._song->get("notes").as<hx::Array>()->get(0).as<hx::Anon>()->get("sectionNotes").as<hx::Array>();
    EXPECT_EQ(entries->get(3).as<hx::Array>()->get(3).toString(), "Hurt Note") << "the number 3 is named";
    EXPECT_EQ(entries->get(6).as<hx::Array>()->get_length(), 3) << "the default type leaves the entry";

    // A label takes its tracker's position in its own update, so a frame has to run before x and y
    // can be checked.
    frames(1);
    Note* typed = at(*editor.curRenderedNotes, 500);
    AttachedFlxText* label = labelOf(editor, typed);
    EXPECT_DOUBLE_EQ(label->x, typed->x - 32) << "labels follow their notes";
    EXPECT_DOUBLE_EQ(label->y, typed->y + 6);
}

// The current section covers 0 to 1600 ms with its end excluded: 16 steps of 100 ms. Events at 400
// and 1234.5 are therefore drawn here, the one at 1600 goes to the next section's group, and the
// one at 99999 to neither.
TEST_F(ChartDrawing, EventsOfTheSectionWithTheirLabels) {
    ChartingState& editor = openDrawn();
    Note* single = at(*editor.curRenderedNotes, 1234.5);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->noteData, -1);
    EXPECT_DOUBLE_EQ(single->x, 0) << "the event lane";
    EXPECT_FALSE(single->rgbShader && single->rgbShader->enabled);
    // A lone event shows its values and its time without the fraction, 1234.5 as 1234. A group of
    // several shows its count and the names alone, and sits 8 px lower than a lone event's label.
    EXPECT_EQ(labelOf(editor, single)->get_text(), "Event: Play Sound (1234 ms)\nValue 1: x\nValue 2: ");
    EXPECT_DOUBLE_EQ(labelOf(editor, single)->xAdd, -410);
    EXPECT_DOUBLE_EQ(labelOf(editor, single)->yAdd, 0);

    Note* three = at(*editor.curRenderedNotes, 400);
    EXPECT_EQ(three->eventLength, 3);
    EXPECT_EQ(labelOf(editor, three)->get_text(), "3 Events:\nA, B, C");
    EXPECT_DOUBLE_EQ(labelOf(editor, three)->yAdd, 8);

    EXPECT_FALSE(at(*editor.curRenderedNotes, 1600)) << "an event at the next start belongs to the next section";
    Note* next = at(*editor.nextRenderedNotes, 1600);
    ASSERT_TRUE(next);
    EXPECT_DOUBLE_EQ(next->alpha, 0.6);
    EXPECT_FALSE(at(*editor.nextRenderedNotes, 99999));
}

// In a section that isn't must-hit, the two halves of four columns swap. Column 1 becomes 5 and
// stands at 40 + 5 * 40 = 240; column 5 becomes 1, at 80; column 0 becomes 4, at 200.
TEST_F(ChartDrawing, TheNextSectionIsFadedInTheColumnsOfItsSinger) {
    ChartingState& editor = openDrawn();
    Note* player = at(*editor.nextRenderedNotes, 1700);
    Note* opponent = at(*editor.nextRenderedNotes, 1800);
    ASSERT_TRUE(player && opponent);
    EXPECT_DOUBLE_EQ(player->x, 6 * 40) << "column 1 of an opponent section moves right";
    EXPECT_DOUBLE_EQ(opponent->x, 2 * 40) << "column 5 moves left";
    EXPECT_DOUBLE_EQ(player->y, 40 * 17) << "measured from the current section's start";
    EXPECT_DOUBLE_EQ(player->alpha, 0.6);
    EXPECT_DOUBLE_EQ(at(*editor.nextRenderedNotes, 0)->x, 5 * 40);
}

TEST_F(ChartDrawing, ARedrawSetsTheSectionsTempoAndClampsFarNotes) {
    ChartingState& editor = openDrawn();
    editor.changeSection(1);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 75) << "the section's own change";
    // The note at 0 ms lies 1600 ms before this section's start. At 75 BPM a step is 200 ms, so
    // without the clamp it would be 8 steps up, at -320.
    EXPECT_DOUBLE_EQ(at(*editor.curRenderedNotes, 0)->y, -150) << "far above the section";
    editor.changeSection(2);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 75) << "the last earlier change";
    // Going back must bring the tempo from 75 to 150 again, as section 0 flags no change of its
    // own. It also fills the next section's group, so the empty check below shows that a redraw
    // removes old markers.
    editor.changeSection(0);
    EXPECT_DOUBLE_EQ(Conductor::bpm, 150) << "the chart's";
    EXPECT_TRUE(editor.nextRenderedNotes->members.size() > 0);
    editor.changeSection(2);
    EXPECT_TRUE(editor.nextRenderedNotes->members.empty()) << "nothing below the last section";
}

// The left icon is the singer of the section: player 1 when mustHitSection is set, otherwise
// player 2, or the girlfriend when gfSection is set too. The other side goes to the right icon, so
// "bf" moves over in section 1.
TEST_F(ChartDrawing, IconsShowTheSingersOfTheSection) {
    ChartingState& editor = openDrawn();
    editor.characterData->set("iconP1", "bf");
    editor.characterData->set("iconP2", "dad");
    editor.updateHeads();
    EXPECT_EQ(editor.leftIcon->getCharacter(), "bf");
    EXPECT_EQ(editor.rightIcon->getCharacter(), "dad");
    editor.changeSection(1);
    editor.updateHeads();
    EXPECT_EQ(editor.leftIcon->getCharacter(), "gf") << "an opponent section sung by the girlfriend";
    EXPECT_EQ(editor.rightIcon->getCharacter(), "bf");
}

// Each update copies the tracker's position plus the offsets, 120 - 32 = 88 and 300 + 6 = 306,
// along with its alpha and angle. Changes to the tracker therefore show after the label's next
// update, not at once.
TEST(AttachedFlxText, FollowsItsTrackerAfterItsOwnUpdate) {
    auto tracker = hx::make<flixel::FlxSprite>(120, 300);
    auto label = hx::make<AttachedFlxText>();
    label->update(0);
    EXPECT_DOUBLE_EQ(label->x, 0) << "without a tracker it stays";
    label->sprTracker = tracker;
    label->xAdd = -32;
    label->yAdd = 6;
    label->update(0);
    EXPECT_DOUBLE_EQ(label->x, 88);
    EXPECT_DOUBLE_EQ(label->y, 306);
    tracker->y = 340;
    tracker->set_alpha(0.6);
    tracker->set_angle(15);
    label->update(0);
    EXPECT_DOUBLE_EQ(label->y, 346);
    EXPECT_DOUBLE_EQ(label->alpha, 0.6);
    EXPECT_DOUBLE_EQ(label->angle, 15);
}

} // namespace
} // namespace editors_test
