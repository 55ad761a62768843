// The side panel: its widget events into the chart, the refreshes back, the section
// operations, the lists found in the content folders, the preference boxes and the file
// actions behind the confirmation prompt.
#include "ChartEditorDriver.hpp"

#include "backend/Conductor.hpp"
#include "backend/Mods.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUISlider.hpp"
#include "flixel/addons/ui/StrNameLabel.hpp"
#include "objects/HealthIcon.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Json.hpp"
#include "states/PlayState.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace chart_editor_test {
namespace {

using backend::Conductor;
using flixel::FlxG;
using states::editors::ChartingState;

// Builds one chart entry. A note is {time, column, sustain length, type}, with the type left out
// when it is the default, and an event group is {time, list of {name, value 1, value 2}}. Each
// call makes a new array, which matters where a test compares identity or selects the entry.
hx::Ref<hx::Array> row(std::vector<hx::Dynamic> items) {
    return hx::make<hx::Array>(std::move(items));
}

// The helpers change a widget and then hand its event to the editor directly, so no mouse or
// keyboard input is simulated. Each one works on the editor that is open, so a test calls
// openFixture() first.
class ChartEditorPanel : public ChartEditorDriver {
protected:
    // As the kit raises them: the new state first, then the event.
    void tick(const hx::Ref<flixel::FlxUICheckBox>& box) {
        box->set_checked(!box->get_checked());
        // Some boxes do their work in this callback and others when getEvent receives the click,
        // so both are driven in turn. A box without a callback goes through the event alone.
        if (box->callback) box->callback();
        ed().getEvent("click_check_box", hx::Dynamic(box), box->get_checked(), nullptr);
    }
    void step(const hx::Ref<flixel::FlxUINumericStepper>& stepper, double value) {
        stepper->set_value(value);
        ed().getEvent("change_numeric_stepper", hx::Dynamic(stepper), value, nullptr);
    }
    void typeInto(const hx::Ref<flixel::FlxUIInputText>& field, const char* text) {
        field->set_text(text);
        ed().getEvent("change_input_text", hx::Dynamic(field), text, nullptr);
    }
    // The result of sectionAt is dereferenced unchecked, so the index must name a section that
    // exists.
    hx::Anon& section(int i = 0) const { return *ed().sectionAt(i); }
    // Reaches steppers by the name that the event handler also goes by. The result is null when no
    // stepper has the name, and step() dereferences what it is given, so a caller passing it
    // straight on needs an exact name.
    hx::Ref<flixel::FlxUINumericStepper> stepperNamed(const char* name) const {
        for (auto* s : widgets<flixel::FlxUINumericStepper>())
            if (s->name == hx::String(name)) return hx::Ref<flixel::FlxUINumericStepper>(s);
        return nullptr;
    }
    // The label has to match in full, line break included, as in "Waveform\n(Instrumental)". The
    // first match wins, and null means there is none.
    flixel::FlxUICheckBox* boxLabelled(const std::string& label) const {
        for (auto* b : widgets<flixel::FlxUICheckBox>())
            if (b->get_text().str() == label) return b;
        return nullptr;
    }
};

// The ticks build on one another. The fixture's section starts on the player's side, so the first
// tick turns mustHitSection off and puts the opponent on the left; gfSection then replaces that
// left icon with gf.
TEST_F(ChartEditorPanel, CheckBoxesActByLabelAndSteppersByName) {
    ChartingState& e = openFixture();
    tick(e.check_mustHitSection);
    EXPECT_FALSE(section().get("mustHitSection").truthy());
    EXPECT_EQ(e.leftIcon->getCharacter(), hx::String("dad")); // the icons follow the side
    tick(e.check_gfSection);
    EXPECT_TRUE(section().get("gfSection").truthy());
    EXPECT_EQ(e.leftIcon->getCharacter(), hx::String("gf"));
    tick(e.check_altAnim);
    EXPECT_TRUE(section().get("altAnim").truthy());
    tick(e.check_changeBPM);
    EXPECT_TRUE(section().get("changeBPM").truthy());

    step(e.stepperBeats, 3);
    EXPECT_DOUBLE_EQ(section().get("sectionBeats").asFloat(), 3);
    // Three beats of four rows each, at 40 pixels a row, give the 480.
    EXPECT_DOUBLE_EQ(e.gridBG->height, 480); // rebuilt: 12 cells
    step(e.stepperSectionBPM, 120);
    EXPECT_DOUBLE_EQ(section().get("bpm").asFloat(), 120);

    // Another box or stepper of the same kinds changes nothing here.
    const std::string before = hx::Json::stringify(hx::Dynamic(e._song));
    ed().getEvent("click_check_box", hx::Dynamic(e.metronome), true, nullptr);
    ed().getEvent("change_numeric_stepper", hx::Dynamic(e.metronomeStepper), 5, nullptr);
    ed().getEvent("change_slider", hx::Dynamic(e.sliderRate), 2, nullptr);
    // Comparing the whole chart as text catches a stray write to any key, not just to the ones
    // these widgets might be expected to touch.
    EXPECT_EQ(hx::Json::stringify(hx::Dynamic(e._song)), before);
}

// The sustain stepper moves by half a sixteenth note in milliseconds. At 100 BPM a sixteenth is
// 60000 / 100 / 4 = 150, so the step is 75. At 120 BPM it is 125, whose half, 62.5, becomes 63;
// this is the case that shows the rounding.
TEST_F(ChartEditorPanel, SongTempoSetsTheSustainStepRoundedUp) {
    ChartingState& e = openFixture();
    struct Case {
        double bpm, step;
    };
    for (const Case& c : {Case{100, 75}, Case{120, 63}}) {
        step(stepperNamed("song_bpm"), c.bpm);
        EXPECT_DOUBLE_EQ(e._song->get("bpm").asFloat(), c.bpm);
        EXPECT_DOUBLE_EQ(Conductor::bpm, c.bpm);
        EXPECT_DOUBLE_EQ(e.stepperSusLength->stepSize, c.step) << c.bpm << " BPM";
    }
    step(stepperNamed("song_speed"), 2.5);
    EXPECT_DOUBLE_EQ(e._song->get("speed").asFloat(), 2.5);
}

TEST_F(ChartEditorPanel, VolumeSteppersAndMuteBoxesSetTheVolumeFromScratch) {
    ChartingState& e = openFixture();
    tick(e.check_mute_inst);
    step(e.instVolume, 0.3);
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), 0); // muted stays silent
    tick(e.check_mute_inst);
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), 0.3);
    step(e.voicesVolume, 0.5);
    EXPECT_DOUBLE_EQ(e.vocals->get_volume(), 0.5);
}

TEST_F(ChartEditorPanel, TextFieldsWriteTheChartAndTheSelection) {
    ChartingState& e = openFixture();
    struct Case {
        hx::Ref<flixel::FlxUIInputText> field;
        const char* key;
    };
    for (const Case& c : {Case{e.noteSplashesInputText, "splashSkin"}, Case{e.noteSkinInputText, "arrowSkin"},
                          Case{e.gameOverCharacterInputText, "gameOverChar"},
                          Case{e.gameOverSoundInputText, "gameOverSound"}, Case{e.gameOverLoopInputText, "gameOverLoop"},
                          Case{e.gameOverEndInputText, "gameOverEnd"}}) {
        typeInto(c.field, "thing");
        EXPECT_EQ(e._song->get(c.key).toString(), hx::String("thing")) << c.key;
        typeInto(c.field, "");
        EXPECT_TRUE(e._song->get(c.key).isString()) << c.key; // empty, not absent
    }

    // Time and values only with a selection; text that reads as no number leaves the time.
    typeInto(e.strumTimeInputText, "123");
    // Nothing is selected yet, so the typed 123 has no note to go to and the fixture's first note
    // stays at 400.
    EXPECT_DOUBLE_EQ(notes(0).get(0).as<hx::Array>()->get(0).asFloat(), 400);
    e.curSelectedNote = notes(0).get(0).as<hx::Array>();
    typeInto(e.strumTimeInputText, "123.5");
    EXPECT_DOUBLE_EQ(e.curSelectedNote->get(0).asFloat(), 123.5);
    // An empty field and a lone minus sign both occur while a number is being typed, so neither
    // may move the note to 0.
    for (const char* junk : {"", "-", "abc"}) {
        typeInto(e.strumTimeInputText, junk);
        EXPECT_DOUBLE_EQ(e.curSelectedNote->get(0).asFloat(), 123.5) << '"' << junk << '"';
    }
    typeInto(e.value1InputText, "ignored"); // a note has no event values
    // The length is checked because a write at an event value's index could otherwise lengthen or
    // alter the note's row unnoticed.
    EXPECT_EQ(e.curSelectedNote->get_length(), 3);
    step(e.stepperSusLength, 300);
    EXPECT_DOUBLE_EQ(e.curSelectedNote->get(2).asFloat(), 300);

    // An event's values sit two levels down: curSelectedNote is the group, curEventSelected picks
    // an entry of the list at index 1, and value 2 is index 2 of that entry. Both have to be set
    // before the field is typed into.
    auto group = row({500, row({row({"Hey!", "BF", ""})})});
    events().push(group);
    e.curSelectedNote = group;
    e.curEventSelected = 0;
    typeInto(e.value2InputText, "1.5");
    EXPECT_EQ(group->get(1).as<hx::Array>()->get(0).as<hx::Array>()->get(2).toString(), hx::String("1.5"));
}

TEST_F(ChartEditorPanel, TheNotePageShowsTheSelectedNotesType) {
    ChartingState& e = openFixture();
    auto hey = row({100, 0, 0, "Hey!"});
    auto unknown = row({200, 0, 0, "Nobody's Type"});
    auto plain = row({300, 0, 0});
    e.curSelectedNote = hey;
    e.updateNoteUI();
    // The label is the type's place in the list followed by its name, so "2. Hey!" goes with a
    // currentType of 2.
    EXPECT_EQ(e.noteTypeDropDown->get_selectedLabel(), hx::String("2. Hey!"));
    EXPECT_EQ(e.currentType, 2);
    e.curSelectedNote = unknown;
    e.updateNoteUI();
    // A type that is not in the list blanks the label and gives -1, so the previous note's type is
    // not shown for it.
    EXPECT_EQ(e.noteTypeDropDown->get_selectedLabel(), hx::String(""));
    EXPECT_EQ(e.currentType, -1);
    // Selecting the Hey! note again puts a label back. Without it the label would still be blank
    // from the unknown type, and the check below could not tell a kept label from a cleared one.
    e.curSelectedNote = hey;
    e.updateNoteUI();
    e.curSelectedNote = plain;
    e.updateNoteUI();
    // A row of three items carries no type, and the drop-down then keeps what it showed last. The
    // time field beside it still follows the new selection.
    EXPECT_EQ(e.noteTypeDropDown->get_selectedLabel(), hx::String("2. Hey!"));
    EXPECT_EQ(e.strumTimeInputText->get_text().str(), "300");

    // Choosing a type stores its name.
    e.curSelectedNote = notes(0).get(0).as<hx::Array>();
    // The callback takes the place in the type list as text, and the note stores the name found
    // there, not the number.
    e.noteTypeDropDown->callback("3");
    EXPECT_EQ(e.curSelectedNote->get(3).toString(), hx::String("Hurt Note"));
    e.noteTypeDropDown->callback("0");
    EXPECT_EQ(e.curSelectedNote->get_length(), 3); // the default type, stored empty, goes at the redraw
}

TEST_F(ChartEditorPanel, AMissingCharacterFileShowsTheFaceIcon) {
    auto chart = fixtureChart();
    chart->set("player2", "nobody-at-all");
    // The chart has to be in place before openFixture(), since the editor reads the character
    // files for it while opening.
    states::PlayState::SONG = chart;
    ChartingState& e = openFixture();
    EXPECT_EQ(e.characterData->get("iconP2").toString(), hx::String("face"));
    // The fallback is made for each side separately: the missing opponent must not cost the player
    // his own icon. The opponent's vocals entry remains a string, so code reading it needs no null
    // case.
    EXPECT_FALSE(e.characterData->get("iconP1").toString() == hx::String("face"));
    EXPECT_TRUE(e.characterData->get("vocalsP2").isString());
}

// Gives the section operations a known source. A section lasts 1600 ms here, so section 1 runs
// from 1600 to 3200 and the times 1700, 1750 and 1800 all lie inside it.
class ChartEditorSections : public ChartEditorPanel {
protected:
    // Section 1 holds notes in columns 0, 5 and an event group; the others are empty.
    ChartingState& openWithSection1() {
        ChartingState& e = openFixture();
        auto& one = notes(1);
        one.items.clear();
        one.push(row({1700, 0, 0}));
        one.push(row({1800, 5, 100, "Hey!"}));
        events().push(row({1750, row({row({"Hey!", "BF", ""})})}));
        // Done last, so that section 1 is the current one with its new contents; copying, clearing
        // and the other operations work on the current section.
        e.changeSection(1);
        return e;
    }
};

TEST_F(ChartEditorSections, CopyAndPasteCarryNotesByReferenceAndEventsByCopy) {
    ChartingState& e = openWithSection1();
    e.copySection();
    notes(1).get(0).as<hx::Array>()->set(2, 250); // edited after the copy: pasted as edited
    e.changeSection(3);
    e.pasteSection(true, true);
    ASSERT_EQ(notes(3).get_length(), 2);
    // From section 1 to section 3 is two sections of 1600 ms, so 1700 becomes 4900.
    EXPECT_DOUBLE_EQ(notes(3).get(0).as<hx::Array>()->get(0).asFloat(), 1700 + 3200);
    EXPECT_DOUBLE_EQ(notes(3).get(0).as<hx::Array>()->get(2).asFloat(), 250);
    EXPECT_EQ(notes(3).get(1).as<hx::Array>()->get(3).toString(), hx::String("Hey!"));
    ASSERT_EQ(events().get_length(), 2);
    EXPECT_DOUBLE_EQ(events().get(1).as<hx::Array>()->get(0).asFloat(), 1750 + 3200);
    // Compares the identity of the inner event lists, not their contents. They must be separate
    // objects, or editing a pasted event would change the one it was copied from.
    EXPECT_NE(events().get(1).as<hx::Array>()->get(1).asObject(), events().get(0).as<hx::Array>()->get(1).asObject());

    // A second paste from the same copy shows that pasting does not use the clipboard up. The
    // first flag stands for notes and the second for events.
    e.changeSection(2);
    e.pasteSection(false, true); // events only
    EXPECT_EQ(notes(2).get_length(), 0);
    EXPECT_EQ(events().get_length(), 3);
    e.pasteSection(true, false); // notes only
    EXPECT_EQ(notes(2).get_length(), 2);
    EXPECT_EQ(events().get_length(), 3);
}

TEST_F(ChartEditorSections, ClearSwapAndDuet) {
    ChartingState& e = openWithSection1();
    auto columns = [&] {
        std::vector<int> c;
        for (const hx::Dynamic& n : notes(1).items)
            c.push_back(n.as<hx::Array>()->get(1).asInt());
        return c;
    };
    // Moving by four columns modulo eight changes the side and keeps the direction: 0 becomes 4
    // and 5 becomes 1. A second pass restores the columns.
    e.forEachSectionNote([](hx::Array& n) { n.set(1, (n.get(1).asInt() + 4) % 8); }); // Swap
    EXPECT_EQ(columns(), (std::vector<int>{4, 1}));
    e.forEachSectionNote([](hx::Array& n) { n.set(1, (n.get(1).asInt() + 4) % 8); });
    EXPECT_EQ(columns(), (std::vector<int>{0, 5}));
    // The originals stay where they are and a mirrored copy of each is appended, which is why 4
    // and 1 follow 0 and 5.
    e.duetNotes();
    EXPECT_EQ(columns(), (std::vector<int>{0, 5, 4, 1}));

    // The selected note is one of those about to be removed, so that the clear has a selection to
    // drop; otherwise it would go on pointing at a note no longer in the chart.
    e.curSelectedNote = notes(1).get(0).as<hx::Array>();
    e.clearSection(false, false); // nothing ticked: only the redraw
    EXPECT_EQ(notes(1).get_length(), 4);
    e.clearSection(true, true);
    EXPECT_EQ(notes(1).get_length(), 0);
    EXPECT_EQ(events().get_length(), 0);
    EXPECT_EQ(e.curSelectedNote.get(), nullptr);
}

TEST_F(ChartEditorSections, CopyLastSectionShiftsByTheDistance) {
    ChartingState& e = openWithSection1();
    e.changeSection(2);
    // The argument is how many sections back the source lies. From section 2 a distance of 1 means
    // section 1, and its 1700 lands at 3300.
    e.copyLastSection(1);
    ASSERT_EQ(notes(2).get_length(), 2);
    EXPECT_DOUBLE_EQ(notes(2).get(0).as<hx::Array>()->get(0).asFloat(), 1700 + 1600);
    EXPECT_EQ(notes(2).get(1).as<hx::Array>()->get_length(), 4);
    EXPECT_EQ(events().get_length(), 2);

    e.changeSection(0); // at 0 the target is section 1 and the source section 0
    e.copyLastSection(1);
    // Section 1 had two notes and gains the single one of section 0, moved from 400 to 2000.
    // Section 0 has no events, so their count stays at two.
    EXPECT_EQ(notes(1).get_length(), 3);
    EXPECT_DOUBLE_EQ(notes(1).get(2).as<hx::Array>()->get(0).asFloat(), 400 + 1600);
    EXPECT_EQ(events().get_length(), 2);

    // From section 3 a distance of -1 points at section 4, and a distance of 0 at section 3
    // itself, where a copy would double its notes. Both must leave the list as it was.
    const auto before = notes(3).items;
    e.changeSection(3);
    e.copyLastSection(-1); // from a section past the end: nothing
    e.copyLastSection(0);
    EXPECT_EQ(notes(3).items, before);
}

TEST_F(ChartEditorPanel, PreferenceBoxesWriteTheirKeysAndWaveformBoxesExcludeEachOther) {
    // All three waveform keys are saved as on, a state the boxes do not allow, to show that
    // opening settles it: the instrumental box stays ticked and the other two come up clear.
    FlxG::save->data->set("chart_waveformInst", true);
    FlxG::save->data->set("chart_waveformVoices", true);
    FlxG::save->data->set("chart_waveformOppVoices", true);
    FlxG::save->data->set("mouseScrollingQuant", true);
    ChartingState& e = openFixture();
    EXPECT_TRUE(e.mouseQuant); // the box and the wheel agree
    for (const char* key : {"chart_playSoundBf", "chart_metronome", "chart_noAutoScroll", "ignoreWarnings"})
        EXPECT_TRUE(FlxG::save->data->get(key).isBool()) << key << " is written false";

    std::vector<flixel::FlxUICheckBox*> wave{boxLabelled("Waveform\n(Instrumental)"),
                                             boxLabelled("Waveform\n(Main Vocals)"),
                                             boxLabelled("Waveform\n(Opp. Vocals)")};
    ASSERT_TRUE(wave[0] && wave[1] && wave[2]);
    ASSERT_EQ(wave.size(), 3u);
    EXPECT_EQ((std::vector<bool>{wave[0]->get_checked(), wave[1]->get_checked(), wave[2]->get_checked()}),
              (std::vector<bool>{true, false, false}));
    wave[1]->set_checked(true);
    wave[1]->callback();
    EXPECT_FALSE(wave[0]->get_checked());
    EXPECT_FALSE(FlxG::save->data->get("chart_waveformInst").truthy());
    EXPECT_TRUE(FlxG::save->data->get("chart_waveformVoices").truthy());
    // Unticking the active box leaves all three off; none of the others takes its place.
    wave[1]->set_checked(false);
    wave[1]->callback();
    for (const char* key : {"chart_waveformInst", "chart_waveformVoices", "chart_waveformOppVoices"})
        EXPECT_FALSE(FlxG::save->data->get(key).truthy()) << key;

    tick(e.check_warnings);
    EXPECT_TRUE(e.ignoreWarnings);
    tick(e.check_vortex);
    EXPECT_TRUE(ChartingState::vortex);
    EXPECT_TRUE(FlxG::save->data->get("chart_vortex").truthy());
}

TEST_F(ChartEditorPanel, DisableNoteRGBAlwaysWritesABoolean) {
    auto chart = fixtureChart();
    // A value of the wrong type reads as unticked. Two flips end on unticked again, yet the text
    // has been replaced by a real false, so the chart no longer holds "yes".
    chart->set("disableNoteRGB", "yes");
    states::PlayState::SONG = chart;
    ChartingState& e = openFixture();
    flixel::FlxUICheckBox* rgb = boxLabelled("Disable Note RGB");
    ASSERT_NE(rgb, nullptr);
    EXPECT_FALSE(rgb->get_checked());
    for (int i = 0; i < 2; ++i) {
        rgb->set_checked(!rgb->get_checked());
        rgb->callback();
    }
    EXPECT_TRUE(e._song->get("disableNoteRGB").isBool());
    EXPECT_FALSE(e._song->get("disableNoteRGB").asBool());
}

TEST_F(ChartEditorPanel, ListsComeFromTheContentFolders) {
    // The files are written before the editor opens because its lists are built then. Character
    // files ending in -dead are left out of their list, while the stage of that ending further
    // down is kept.
    write("mods/characters/zed.json", "{}");
    write("mods/characters/zed-dead.json", "{}");
    write("mods/characters/bf.json", "{}"); // in the text list already
    write("mods/data/characterList.txt", "bf\nonly-listed\n");
    write("mods/stages/cave-dead.json", "{}");
    write("mods/custom_notetypes/Spin.lua", "");
    write("mods/custom_notetypes/Spin.txt", "");
    write("mods/custom_notetypes/README.TXT", "");
    write("mods/custom_notetypes/Glide.hx", "");
    write("mods/custom_notetypes/MyType.LUA", "");
    write("mods/custom_notetypes/Hurt Note.lua", "");
    // Event files are matched by exact case: readme.txt is skipped, Readme.txt counts as an event
    // and Spin.TXT is not taken. The pair needs a file system that tells case apart, or the second
    // write would replace the first.
    write("mods/custom_events/readme.txt", "no");
    write("mods/custom_events/Readme.txt", "the readme event");
    write("mods/custom_events/Spin.TXT", "no");
    write("mods/custom_events/Boom.txt", "first");
    write("mods/gm/custom_events/Boom.txt", "second");
    backend::Mods::globalMods = {"gm"};
    ChartingState& e = openFixture();

    std::vector<std::string> types;
    // The six built-in types come first. Of the added files, Spin counts once despite its two
    // extensions, the readme is skipped in any case, .LUA is accepted, and Hurt Note is not
    // repeated because it is built in.
    for (size_t i = 6; i < e.curNoteTypes.size(); ++i)
        types.push_back(e.curNoteTypes[i].str());
    EXPECT_EQ(types, (std::vector<std::string>{"Glide", "MyType", "Spin"}));
    std::vector<std::string> custom;
    // Nineteen built-in events come first. Boom exists in two folders, and the text from mods
    // itself wins over the one from mods/gm.
    for (size_t i = 19; i < e.eventStuff.size(); ++i)
        custom.push_back(e.eventStuff[i][0].str() + "=" + e.eventStuff[i][1].str());
    EXPECT_EQ(custom, (std::vector<std::string>{"Boom=first", "Readme=the readme event"}));

    std::vector<std::string> characters;
    auto lists = widgets<flixel::FlxUIDropDownMenu>();
    ASSERT_FALSE(lists.empty());
    for (const hx::Dynamic& item : lists.front()->get_list()->items) // the opponent's, added first
        characters.push_back(item.as<flixel::StrNameLabel>()->label.str());
    EXPECT_EQ(std::count(characters.begin(), characters.end(), "bf"), 1);
    EXPECT_NE(std::find(characters.begin(), characters.end(), "only-listed"), characters.end());
    EXPECT_NE(std::find(characters.begin(), characters.end(), "zed"), characters.end());
    EXPECT_EQ(std::find(characters.begin(), characters.end(), "zed-dead"), characters.end());
    std::vector<std::string> stages;
    for (const hx::Dynamic& item : e.stageDropDown->get_list()->items)
        stages.push_back(item.as<flixel::StrNameLabel>()->label.str());
    EXPECT_NE(std::find(stages.begin(), stages.end(), "cave-dead"), stages.end());
    // The list is static and would otherwise carry the gm folder into later tests.
    backend::Mods::globalMods.clear();
}

TEST_F(ChartEditorPanel, ClearingAskesFirstUnlessWarningsAreOff) {
    ChartingState& e = openFixture();
    // Called directly, clearSong() asks nothing; the question comes from confirmThen(), which
    // wraps it below.
    e.clearSong();
    frames(1);
    EXPECT_EQ(notes(0).get_length(), 0);

    notes(0).push(row({100, 0, 0}));
    e.confirmThen([&] { e.clearSong(); });
    frames(1);
    EXPECT_NE(e.get_subState(), nullptr); // the box is up
    // The note is still there because the action waits for an answer while the box is open.
    EXPECT_EQ(notes(0).get_length(), 1);
    e.closeSubState();
    frames(1);
    e.ignoreWarnings = true;
    e.confirmThen([&] { e.clearSong(); });
    frames(2);
    EXPECT_EQ(notes(0).get_length(), 0);
}

TEST_F(ChartEditorPanel, LoadEventsReplacesEventsOnlyWithAWellFormedFile) {
    ChartingState& e = openFixture();
    // With warnings off the load goes ahead without waiting for an answer to the prompt.
    e.ignoreWarnings = true;
    auto kept = row({100, row({row({"Hey!", "", ""})})});
    events().push(kept);
    e.curSelectedNote = kept;
    write("mods/data/tutorial/events.json", "{\"song\": {\"events\": [[50, [[\"Play Sound\", \"a\", \"\"]]]]}}");
    e.loadEventsFile();
    frames(2);
    ASSERT_EQ(events().get_length(), 1);
    EXPECT_DOUBLE_EQ(events().get(0).as<hx::Array>()->get(0).asFloat(), 50);
    EXPECT_EQ(e.curSelectedNote.get(), nullptr);

    // The text breaks off in the middle of the array, so parsing fails. The one event from the
    // load before must survive, which shows that the old list is not cleared ahead of a successful
    // parse.
    write("mods/data/tutorial/events.json", "{\"song\": {\"events\": [[50, ");
    e.loadEventsFile();
    frames(2);
    EXPECT_EQ(events().get_length(), 1);
    ASSERT_NE(e.missingText, nullptr);
    EXPECT_EQ(e.missingText->get_text().str().rfind("ERROR WHILE LOADING CHART:\n", 0), 0u);
}

TEST_F(ChartEditorPanel, LoadAutosaveWithNothingOrBrokenTextKeepsTheChart) {
    ChartingState& e = openFixture();
    e.ignoreWarnings = true;
    FlxG::save->data->remove("autosave");
    e.loadAutosave();
    frames(2);
    // The same state object is still running, so the editor was not reopened with some other
    // chart.
    EXPECT_EQ(editor(), &e);
    FlxG::save->data->set("autosave", "{\"song\": [");
    e.loadAutosave();
    frames(2);
    EXPECT_EQ(editor(), &e);
    ASSERT_NE(e.missingText, nullptr);
}

} // namespace
} // namespace chart_editor_test
