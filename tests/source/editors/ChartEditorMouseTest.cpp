// Placing, selecting and deleting on the grid with the mouse; vortex keys; hit sounds,
// receptors and the metronome while the song plays.
#include "ChartEditorDriver.hpp"

#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUI.hpp"
#include "flixel/util/FlxSave.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Reflect.hpp"
#include "objects/Note.hpp"
#include "objects/StrumNote.hpp"
#include "states/PlayState.hpp"

#include <gtest/gtest.h>

namespace chart_editor_test {
namespace {

using backend::Conductor;
using flixel::FlxG;
using states::editors::ChartingState;

// The newest entry, still owned by the list. The list must not be empty, or the index would be -1.
hx::Array* last(hx::Array& list) {
    return list.get(list.get_length() - 1).as<hx::Array>();
}

// Adds nothing to the driver; it gives the mouse tests a suite name of their own.
class ChartEditorMouse : public ChartEditorDriver {};

TEST_F(ChartEditorMouse, ClicksPlaceNotesOnTheSnapGrid) {
    // One step is 100 ms and 40 px at zoom 1, so a y of p px is 2.5 p ms into the section.
    struct Case {
        int quantization;
        bool shift;
        double time;
    };
    ChartingState& e = openFixture();
    int column = 0;
    // The press at y = 70 is 175 ms in and snaps down to a line. Snap 16 has lines every 40 px,
    // giving 40 px or 100 ms; snap 20 every 32 px, giving 64 px or 160 ms; snap 32 every 20 px,
    // giving 60 px or 150 ms. SHIFT keeps 175 ms, within one pixel (2.5 ms). In a shared column, a
    // later press would hit an earlier marker instead of placing a note.
    for (const Case& c : {Case{16, false, 100}, Case{20, false, 160}, Case{32, false, 150}, Case{16, true, 175}}) {
        ChartingState::quantization = c.quantization;
        const int before = notes(0).get_length();
        // Each in a column of its own (x = 50 is column 0: floor((50 − 40) / 40)).
        const double x = 50 + 40.0 * column;
        if (c.shift) clickAt(x, 70, {SDL_SCANCODE_LSHIFT});
        else clickAt(x, 70);
        ASSERT_EQ(notes(0).get_length(), before + 1) << "snap " << c.quantization;
        EXPECT_NEAR(last(notes(0))->get(0).asFloat(), c.time, c.shift ? 2.5 : 1e-6) << "snap " << c.quantization;
        EXPECT_EQ(last(notes(0))->get(1).asInt(), column++);
        EXPECT_EQ(e.curSelectedNote.get(), last(notes(0)));
    }
}

TEST_F(ChartEditorMouse, ControlAddsTheUnselectedMirrorAndTheEventLaneAddsAGroup) {
    ChartingState& e = openFixture();
    // x = 130 is column floor((130 - 40) / 40) = 2, and its mirror is four columns on, at 6. Both
    // notes get the same time. The mirror is added last, so the selected note is the last but one.
    clickAt(130, 200, {SDL_SCANCODE_LCTRL});
    const int n = notes(0).get_length();
    hx::Array* first = notes(0).get(n - 2).as<hx::Array>();
    EXPECT_EQ(first->get(1).asInt(), 2);
    EXPECT_EQ(last(notes(0))->get(1).asInt(), 6);
    EXPECT_EQ(first->get(0), last(notes(0))->get(0));
    EXPECT_EQ(e.curSelectedNote.get(), first);

    // An x below 40 is the event lane. The new group takes its value from the panel's text field,
    // so that has to be set before the click.
    e.value1InputText->set_text("x");
    clickAt(20, 200);
    ASSERT_EQ(events().get_length(), 1);
    hx::Array* group = last(events());
    EXPECT_EQ(group->get(1).as<hx::Array>()->get(0).as<hx::Array>()->get(0).toString(), hx::String(""));
    EXPECT_EQ(group->get(1).as<hx::Array>()->get(0).as<hx::Array>()->get(1).toString(), hx::String("x"));
    EXPECT_EQ(e.curSelectedNote.get(), group);
    EXPECT_EQ(e.selectedEventText->get_text(), hx::String("Selected Event: 1 / 1"));
}

// The modifier decides what a press on a marker does: CTRL selects, ALT gives the note the current
// type, and a plain press deletes.
TEST_F(ChartEditorMouse, PressesOnMarkersSelectRetypeOrDelete) {
    ChartingState& e = openFixture();
    // The fixture note: 400 ms, column 1, drawn at (80, 160).
    clickAt(90, 170, {SDL_SCANCODE_LCTRL});
    EXPECT_EQ(e.curSelectedNote.get(), notes(0).get(0).as<hx::Array>());
    clickAt(90, 170, {SDL_SCANCODE_LCTRL}); // again: the only match is the selection itself
    EXPECT_EQ(e.curSelectedNote.get(), notes(0).get(0).as<hx::Array>());

    e.currentType = 3;
    clickAt(90, 170, {SDL_SCANCODE_LALT});
    EXPECT_EQ(notes(0).get(0).as<hx::Array>()->get(3).toString(), hx::String("Hurt Note"));

    // Two identical notes on one another: the press handles each marker under it.
    notes(0).push(hx::make<hx::Array>(std::vector<hx::Dynamic>{400, 1, 0}));
    // The redraw gives the pushed note its marker; presses are tested against markers, not against
    // the chart's list.
    e.updateGrid();
    clickAt(90, 170);
    EXPECT_EQ(notes(0).get_length(), 0);
    EXPECT_EQ(e.curSelectedNote.get(), nullptr); // the deleted selection does not linger
    EXPECT_EQ(e.selectedEventText->get_text(), hx::String("Selected Event: None"));
}

TEST_F(ChartEditorMouse, APressOverThePanelIsNotAPressOnTheGrid) {
    ChartingState& e = openFixture();
    // The same click is made twice, with the panel over that place and then moved away. The second
    // must add a note, which shows that the panel alone blocked the first.
    e.UI_box->set_x(300); // the panel over the grid's screen place
    frames(1);
    const int before = notes(0).get_length();
    clickAt(130, 20);
    EXPECT_TRUE(flixel::FlxUI::isPointerOverUI());
    EXPECT_EQ(notes(0).get_length(), before);
    e.UI_box->set_x(660);
    clickAt(130, 20);
    EXPECT_EQ(notes(0).get_length(), before + 1);
}

// Notes count as identical by time and column; the sustain isn't compared. The entry with sustain
// 0 comes first in the list and goes, so the one with 50 must remain.
TEST_F(ChartEditorMouse, DeletingTakesOnlyTheFirstOfIdenticalNotes) {
    ChartingState& e = openFixture();
    notes(0).push(hx::make<hx::Array>(std::vector<hx::Dynamic>{400, 1, 50}));
    e.updateGrid();
    auto marker = hx::Ref<objects::Note>(e.curRenderedNotes->memberAt(0));
    e.deleteNote(marker);
    ASSERT_EQ(notes(0).get_length(), 1);
    EXPECT_EQ(notes(0).get(0).as<hx::Array>()->get(2).asInt(), 50);
}

TEST_F(ChartEditorMouse, EventGroupsStepThroughTheirEvents) {
    ChartingState& e = openFixture();
    auto ev = [](const char* name) { return hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{name, "", ""})); };
    events().push(hx::make<hx::Array>(std::vector<hx::Dynamic>{
        300, hx::make<hx::Array>(std::vector<hx::Dynamic>{ev("Hey!"), ev("Play Sound"), ev("Screen Shake")})}));
    e.updateGrid();
    // The group at 300 ms is drawn at y = 120, so y = 125 is on its marker. Selecting a group
    // picks its last event, and stepping wraps at both ends: 3 to 1 and back to 3.
    clickAt(20, 125, {SDL_SCANCODE_LCTRL});
    EXPECT_EQ(e.selectedEventText->get_text(), hx::String("Selected Event: 3 / 3"));
    EXPECT_EQ(e.eventDropDown->get_selectedLabel(), hx::String("Screen Shake"));
    e.changeEventSelected(1);
    EXPECT_EQ(e.selectedEventText->get_text(), hx::String("Selected Event: 1 / 3"));
    e.changeEventSelected(-1);
    EXPECT_EQ(e.selectedEventText->get_text(), hx::String("Selected Event: 3 / 3"));
    tap(SDL_SCANCODE_E); // an event group has no sustain
    // A group has two elements, its time and its events. A third would mean that the sustain key
    // had written a length into it.
    EXPECT_EQ(e.curSelectedNote->get_length(), 2);
}

TEST_F(ChartEditorMouse, VortexDigitsToggleANoteAtThePlayhead) {
    // Saved before the editor opens, so that it starts in vortex mode. Digit 3 then stands for
    // column 2, and a second press at the same time removes the note again.
    FlxG::save->data->set("chart_vortex", true);
    ChartingState& e = openFixture();
    const int before = notes(0).get_length();
    tap(SDL_SCANCODE_3);
    ASSERT_EQ(notes(0).get_length(), before + 1);
    EXPECT_EQ(last(notes(0))->get(1).asInt(), 2);
    EXPECT_DOUBLE_EQ(last(notes(0))->get(0).asFloat(), 0);
    tap(SDL_SCANCODE_3);
    EXPECT_EQ(notes(0).get_length(), before);
    EXPECT_TRUE(e.strumLineNotes->visible);
}

TEST_F(ChartEditorMouse, PassingMarkersLightReceptorsAndPlayOneHitSoundALane) {
    ChartingState& e = openFixture();
    e.playSoundBf->set_checked(true);
    e.playSoundDad->set_checked(true);
    // Two notes of lane 1 at once, one of lane 2.
    notes(0).push(hx::make<hx::Array>(std::vector<hx::Dynamic>{400, 1, 0}));
    notes(0).push(hx::make<hx::Array>(std::vector<hx::Dynamic>{400, 2, 850}));
    e.updateGrid();
    FlxG::sound->music->play();
    const int before = playing("hitsound");
    // The clock positions are set by hand and the update is called directly, with no frame between
    // them to change them. The notes at 400 ms lie between 350 and 450, so they count as just
    // passed. The two in lane 1 share one sound and lane 2 adds another, which makes two.
    e.lastConductorPos = 350;
    Conductor::songPosition = 450;
    e.updateRenderedNotes(0);
    EXPECT_EQ(playing("hitsound") - before, 2);
    const objects::StrumNote* strum = e.strumLineNotes->memberAt(2);
    // The hold of 850 ms keeps the receptor lit for 0.85 + 0.15 = 1 second at rate 1.
    EXPECT_NEAR(strum->resetAnim, 1.0, 1e-9); // (850 / 1000 + 0.15) / rate
    e.curRenderedNotes->forEachAlive([](objects::Note* n) { EXPECT_DOUBLE_EQ(n->alpha, 0.4); });

    // With "gf" as player 1 the sounds are GF_1 … GF_4 by lane.
    e._song->set("player1", "gf");
    const int gf2 = playing("GF_2");
    // The clock still spans 350 to 450, so the same notes sound again. Lanes count from 0 and the
    // sound names from 1: lane 1 plays GF_2 and lane 2 plays GF_3.
    e.updateRenderedNotes(0);
    EXPECT_EQ(playing("GF_2") - gf2, 1);
    EXPECT_EQ(playing("GF_3"), 1);
}

TEST_F(ChartEditorMouse, TheSelectedMarkerPulses) {
    ChartingState& e = openFixture();
    e.curSelectedNote = notes(0).get(0).as<hx::Array>();
    // The elapsed time adds up in colorSine, so it starts from a known 0. After 0.5 and then 1
    // second more it is 1.5, where the brightness is 0.4: 0.4 * 255 = 102, or 0x66 in each
    // channel. The mask leaves alpha out of the comparison.
    e.colorSine = 0;
    e.updateRenderedNotes(0.5); // v = 0.7 + 0.3 sin(π / 2) = 1
    EXPECT_EQ(e.curRenderedNotes->memberAt(0)->color & 0xFFFFFF, 0xFFFFFFu);
    e.updateRenderedNotes(1); // sin(3π / 2): 0.4
    EXPECT_EQ(e.curRenderedNotes->memberAt(0)->color & 0xFFFFFF, 0x666666u);
}

TEST_F(ChartEditorMouse, MetronomeTicksWhenTheClockCrossesABeat) {
    ChartingState& e = openFixture();
    e.metronome->set_checked(true);
    e.metronomeStepper->set_value(120); // a tick every 500 ms
    struct Case {
        double from, to;
        bool tick;
    };
    // A tick comes when the number of whole 500 ms beats differs between the two positions. 499 to
    // 501 goes from 0 to 1, while 501 to 999 stays at 1. A jump back counts as well: 1600 to 900
    // goes from 3 to 1.
    for (const Case& c : {Case{400, 499, false}, Case{499, 501, true}, Case{501, 999, false}, Case{1600, 900, true}}) {
        const int before = playing("Metronome_Tick");
        e.lastConductorPos = c.from;
        Conductor::songPosition = c.to;
        e.updateMetronome();
        EXPECT_EQ(playing("Metronome_Tick") - before, c.tick ? 1 : 0) << c.from << " to " << c.to;
    }
}

TEST_F(ChartEditorMouse, ScriptsReachTheNoteListsByName) {
    ChartingState& e = openFixture();
    const hx::Dynamic self(static_cast<hx::Object*>(&e));
    // The method is looked up and called by its name, as a script would do it. It returns one list
    // for each of the four sections, and the identity check shows that these are the chart's own
    // lists and not copies, so a script's edits reach the chart.
    const hx::Dynamic lists =
        hx::Reflect::callMethod(self, hx::Reflect::field(self, "getNotes"), hx::Dynamic(hx::make<hx::Array>()));
    ASSERT_NE(lists.as<hx::Array>(), nullptr);
    EXPECT_EQ(lists.as<hx::Array>()->get_length(), 4);
    EXPECT_EQ(lists.as<hx::Array>()->get(1).asObject(), &notes(1)); // the sections' own lists
}

} // namespace
} // namespace chart_editor_test
