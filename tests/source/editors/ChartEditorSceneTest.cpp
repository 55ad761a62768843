// The chart editor entered by name: what create builds and where, the key help, filling a new
// chart with sections, the voice tracks it picks, reopening on the same song, loading another
// chart and its error text, the catalogue, and what is reachable by name.
#include "ChartEditorScene.hpp"

#include "backend/Conductor.hpp"
#include "backend/Difficulty.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Class.hpp"
#include "objects/AttachedSprite.hpp"
#include "objects/HealthIcon.hpp"
#include "objects/StrumNote.hpp"
#include "states/PlayState.hpp"

#include <cmath>

namespace editors_test {
namespace {

using states::PlayState;
using states::editors::ChartingState;

// The title goes into the JSON unescaped, so it must hold no quote or backslash. At 150 BPM a beat
// lasts 400 ms, so each four-beat section covers 1600 ms, the figure behind the section counts
// expected below. With `sections` at 0 the notes list is empty.
std::string chartNamed(const std::string& title, int sections) {
    std::string notes;
    for (int i = 0; i < sections; ++i)
        notes += std::string(i ? "," : "") + R"({"sectionNotes": [], "sectionBeats": 4, "mustHitSection": true})";
    return R"({"song": {"song": ")" + title + R"(", "bpm": 150, "speed": 1, "needsVoices": true, "player1": "bf",
        "player2": "dad", "gfVersion": "gf", "stage": "stage", "events": [], "notes": [)" + notes + "]}}";
}

// Reads the live chart, so sections the editor added while opening are counted too.
int sectionCount(const ChartingState& editor) {
    return editor._song->get("notes").as<hx::Array>()->get_length();
}

class ChartEditorSceneTest : public ChartEditorScene {
protected:
    // The state's text members that are fixed to the screen below the panel.
    std::vector<flixel::FlxText*> helpRows(ChartingState& editor) const {
        // Rows come back in the order of the state's member list, so an index here is also the
        // row's place in the help. Texts nested inside groups are not searched.
        std::vector<flixel::FlxText*> rows;
        for (flixel::FlxBasic* member : editor.members)
            if (auto* text = dynamic_cast<flixel::FlxText*>(member); text && text->y > editor.UI_box->y + 300)
                rows.push_back(text);
        return rows;
    }
};

TEST_F(ChartEditorSceneTest, EverythingStandsWhereCreatePutsIt) {
    // The track lasts 20 s, far longer than the 3200 ms of the two sections; a chart of two
    // sections is left as it is.
    writeTrack("placed", "Inst", 20000);
    useChart("placed", chartNamed("Placed", 2));
    ChartingState& editor = open();
    EXPECT_EQ(editor.currentSongName, "placed");
    // The raw pointers are compared, so this checks for one shared object and not for two equal
    // charts: an edit in the editor shows at once in the play state's slot.
    EXPECT_EQ(editor._song.get(), PlayState::SONG.get()) << "the chart is edited in place";
    EXPECT_DOUBLE_EQ(editor.UI_box->x, 660);
    EXPECT_DOUBLE_EQ(editor.UI_box->y, 25);
    EXPECT_DOUBLE_EQ(editor.bpmTxt->x, 1000);
    // 360 is nine columns of 40 pixels, the full width of the grid.
    EXPECT_DOUBLE_EQ(editor.strumLine->width, 360);
    EXPECT_DOUBLE_EQ(editor.strumLine->height, 4);
    EXPECT_EQ(editor.quant->sprTracker, editor.strumLine);
    EXPECT_DOUBLE_EQ(editor.leftIcon->x, 50);
    EXPECT_DOUBLE_EQ(editor.rightIcon->x, 208);
    EXPECT_DOUBLE_EQ(editor.leftIcon->y, -100);
    // The frame height times the scale gives the height on screen, so the icon stands 45 pixels
    // high whatever the size of its image.
    EXPECT_DOUBLE_EQ(editor.leftIcon->scale->y * editor.leftIcon->frameHeight, 45);
    EXPECT_DOUBLE_EQ(editor.camPos->x, 360);
    EXPECT_DOUBLE_EQ(editor.camPos->y, editor.strumLine->y) << "the camera target follows the strum line";
    ASSERT_EQ(editor.strumLineNotes->members.size(), 8u);
    // The eight notes stand at 40, 80, … 320, one cell in from the left edge, which leaves the
    // first of the nine columns without a strum note. The waveform starts at the same 40.
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_DOUBLE_EQ(editor.strumLineNotes->memberAt(i)->x, 40.0 * (i + 1));
        EXPECT_DOUBLE_EQ(editor.strumLineNotes->memberAt(i)->width, 40);
    }
    EXPECT_DOUBLE_EQ(editor.waveformSprite->x, 40);
    EXPECT_EQ(editor.zoomTxt->get_text(), "Zoom: 1 / 1");
    EXPECT_TRUE(flixel::FlxG::mouse->visible);

    // Draw order: the panel under the notes, the zoom text over them.
    const auto at = [&](const flixel::FlxBasic* member) { return editor.indexOf(member); };
    EXPECT_LT(at(editor.gridLayer.get()), at(editor.waveformSprite.get()));
    EXPECT_LT(at(editor.leftIcon.get()), at(editor.bpmTxt.get()));
    // These three checks form one chain, from the strum notes through the cursor arrow and the
    // panel to the current section's sustains, so moving one of them in create can break its
    // neighbour's check.
    EXPECT_LT(at(editor.strumLineNotes.get()), at(editor.dummyArrow.get()));
    EXPECT_LT(at(editor.dummyArrow.get()), at(editor.UI_box.get()));
    EXPECT_LT(at(editor.UI_box.get()), at(editor.curRenderedSustains.get()));
    EXPECT_LT(at(editor.curRenderedNoteType.get()), at(editor.nextRenderedSustains.get()));
    EXPECT_LT(at(editor.nextRenderedNotes.get()), at(editor.zoomTxt.get()));
}

TEST_F(ChartEditorSceneTest, TheKeyHelpHas25Rows12PixelsApart) {
    ChartingState& editor = open();
    const std::vector<flixel::FlxText*> rows = helpRows(editor);
    ASSERT_EQ(rows.size(), 25u);
    for (size_t i = 0; i < rows.size(); ++i) {
        // The first row stands at 433 and the last, row 24, at 433 + 288 = 721. The position
        // depends on the index alone, so an empty row takes the same 12 pixels as a filled one.
        EXPECT_DOUBLE_EQ(rows[i]->y, 25 + 400 + 8 + 12.0 * i) << i;
        EXPECT_DOUBLE_EQ(rows[i]->x, 660);
        // Odd rows are spacers holding two tabs, except 7 and 9, which carry text. Row 16 is the
        // one even row without text, and it is an empty string instead of tabs.
        const bool blank = i % 2 == 1 && i != 7 && i != 9;
        if (i == 16 || blank) {
            EXPECT_EQ(rows[i]->get_text(), i == 16 ? "" : "\t\t") << i;
        }
    }
    EXPECT_EQ(rows[0]->get_text(), "W/S or Mouse Wheel - Change Conductor's strum time");
    EXPECT_EQ(rows[7]->get_text(), "Left Bracket / Right Bracket - Change Song Playback Rate (SHIFT to go Faster)");
    EXPECT_EQ(rows[10]->get_text(), "Hold Shift to move 4x faster");
    EXPECT_EQ(rows[24]->get_text(), "Space - Stop/Resume song");
}

TEST_F(ChartEditorSceneTest, OneSectionChartsFillWithFourBeatSectionsToTheEnd) {
    // A chart of at most one section gets one more for each section start that lies before the
    // track's end. With 5000 ms the starts 0, 1600, 3200 and 4800 qualify, so 1 + 4 = 5; with 4800
    // ms the start at 4800 does not, so 1 + 3 = 4. Two sections are left alone even though they
    // end at 3200 ms. Without a track nothing is filled, but an empty chart still gets its one
    // section.
    const struct {
        int instMs;
        int sections;
        int expected;
    } cases[] = {{5000, 1, 5}, {4800, 1, 4}, {5000, 2, 2}, {0, 1, 1}, {0, 0, 1}};
    for (const auto& c : cases) {
        // Both numbers are part of the name, so no case meets the track or chart of another.
        const std::string song = "fill-" + std::to_string(c.instMs) + "-" + std::to_string(c.sections);
        if (c.instMs > 0) writeTrack(song, "Inst", c.instMs);
        useChart(song, chartNamed(song, c.sections));
        EXPECT_EQ(sectionCount(open()), c.expected) << song;
        // The running game has to go before the next case opens the editor afresh on its own
        // chart.
        harness.reset();
    }
}

TEST_F(ChartEditorSceneTest, VoiceTracksByTheCharactersSuffixes) {
    // Every track has a length of its own, so the length read back after loading tells which file
    // was picked.
    writeTrack("voiced", "Inst", 10000);
    writeTrack("voiced", "Voices", 1000);
    writeTrack("voiced", "Voices-Player", 2000);
    writeTrack("voiced", "Voices-bf", 3000);
    writeTrack("voiced", "Voices-Opponent", 4000);
    useChart("voiced", chartNamed("Voiced", 2));
    ChartingState& editor = open();
    // A null, empty or non-plain suffix counts as none, which gives Voices-Player (2000) and
    // Voices-Opponent (4000). A suffix with a file of its own uses that file: "bf" gives 3000.
    // When the file is missing the two sides differ: the player falls back to the plain Voices
    // (1000 for "gone"), while the opponent gets no track at all (0 for "dad"), even though
    // Voices-Opponent exists.
    const struct {
        const char* player;
        const char* opponent;
        double playerMs;
        double opponentMs;
    } cases[] = {{nullptr, nullptr, 2000, 4000}, {"bf", "dad", 3000, 0}, {"gone", "", 1000, 4000},
                 {"../bf", "Opponent", 2000, 4000}};
    for (const auto& c : cases) {
        editor.characterData->set("vocalsP1", c.player ? hx::Dynamic(c.player) : hx::Dynamic());
        editor.characterData->set("vocalsP2", c.opponent ? hx::Dynamic(c.opponent) : hx::Dynamic());
        // The same editor loads again for each case, so the 0 expected for "dad" also shows that
        // the 4000 ms track of the case before was dropped.
        editor.loadSong();
        EXPECT_NEAR(editor.vocals->get_length(), c.playerMs, 5) << (c.player ? c.player : "null");
        EXPECT_NEAR(editor.opponentVocals->get_length(), c.opponentMs, 5) << (c.opponent ? c.opponent : "null");
    }
}

TEST_F(ChartEditorSceneTest, ReopeningTheSameSongKeepsTheSection) {
    writeTrack("kept", "Inst", 20000);
    useChart("kept", chartNamed("Kept", 8));
    open().changeSection(5);
    // Dropping the harness ends the game, but `curSec` and `lastSong` are static and outlive it;
    // the next open compares its song with `lastSong` to decide whether the section is kept.
    harness.reset();
    open();
    EXPECT_EQ(ChartingState::curSec, 5);
    EXPECT_EQ(ChartingState::lastSong, "kept");
    harness.reset();

    writeTrack("other", "Inst", 20000);
    // This chart also has eight sections, so section 5 would be valid in it: the return to 0 comes
    // from the changed song and not from a missing section.
    useChart("other", chartNamed("Other", 8));
    open();
    EXPECT_EQ(ChartingState::curSec, 0);
    EXPECT_DOUBLE_EQ(flixel::FlxG::sound->music->get_time(), 0);
    harness.reset();

    useChart("kept", chartNamed("Kept", 3));
    // The audio stays where the old section put it (past the chart's end): autoscroll would move on.
    flixel::FlxG::save->data->set("chart_noAutoScroll", true);
    // Opening "other" has overwritten both statics, so they are set by hand to look like an
    // earlier visit to "kept" that ended in section 7. The chart now has three sections, hence the
    // last index is 2.
    ChartingState::lastSong = "kept";
    ChartingState::curSec = 7;
    open();
    EXPECT_EQ(ChartingState::curSec, 2) << "lowered to the last section";
}

TEST_F(ChartEditorSceneTest, LoadingAChartPicksTheDifficultysFile) {
    write("mods/data/test/test.json", chartNamed("Plain", 1));
    write("mods/data/test/test-hard.json", chartNamed("Hard One", 1));
    backend::Paths::forgetMissingModFiles();
    ChartingState& editor = open();
    backend::Difficulty::list = {"Easy", "Normal", "Hard"};
    // Index 1 is "Normal", which uses the file without a suffix, and index 2 is "Hard", which uses
    // test-hard.json. 7 and -1 lie outside the list and fall back to the file without a suffix.
    const struct {
        int difficulty;
        const char* title;
    } cases[] = {{1, "Plain"}, {2, "Hard One"}, {7, "Plain"}, {-1, "Plain"}};
    for (const auto& c : cases) {
        PlayState::storyDifficulty = c.difficulty;
        // The title is lowered before it becomes a path: "Test" finds mods/data/test/test.json.
        editor.loadJson("Test");
        ASSERT_TRUE(PlayState::SONG);
        EXPECT_EQ(PlayState::SONG->get("song").toString(), c.title) << c.difficulty;
    }
    // The difficulty is static, so it is put back for whatever test runs next in this process.
    PlayState::storyDifficulty = 0;
}

TEST_F(ChartEditorSceneTest, AFailedLoadShowsItsErrorForFiveSecondsAndKeepsTheChart) {
    ChartingState& editor = open();
    // A second reference to the chart, so that the check after the failed load compares identity
    // with the object the editor had before.
    const hx::Ref<hx::Anon> chart = editor._song;
    backend::Difficulty::list = {"Normal"};
    PlayState::storyDifficulty = 0;
    editor.loadJson("Nowhere");
    EXPECT_EQ(PlayState::SONG, chart) << "the editor keeps its chart";
    ASSERT_TRUE(editor.missingText);
    // The title serves as both folder and file name, in lower case, so "Nowhere" is reported as
    // nowhere/nowhere.json.
    EXPECT_EQ(editor.missingText->get_text(), "ERROR WHILE LOADING CHART:\nMissing file: nowhere/nowhere.json");
    EXPECT_NEAR(editor.missingText->y, (flixel::FlxG::height - editor.missingText->get_height()) / 2, 1e-9);
    EXPECT_EQ(editor.members.back(), editor.missingText.get()) << "drawn over everything";

    seconds(3);
    // Keeps the text object alive after the editor lets go of it, so its pointer can still be
    // looked up in the member list at the end.
    hx::Ref<flixel::FlxText> shown = editor.missingText;
    editor.loadJson("../escape");
    EXPECT_EQ(editor.missingText, shown) << "a second failure replaces the text";
    EXPECT_EQ(editor.missingText->get_text(), "ERROR WHILE LOADING CHART:\nMissing file: ./escape/./escape.json")
        << "a title that is not plain reads nothing outside the tree";
    // By now six seconds have passed since the first failure but three since the second, so the
    // text would be gone if the timer had not been restarted. The next 2.5 seconds bring the
    // second count to 5.5 and remove it.
    seconds(3);
    EXPECT_TRUE(editor.missingText) << "and restarts the five seconds";
    seconds(2.5);
    EXPECT_FALSE(editor.missingText);
    EXPECT_EQ(editor.indexOf(shown.get()), -1);
}

TEST_F(ChartEditorSceneTest, EachEditorHasItsOwnCatalogueOf19Rows) {
    // Neither editor is entered: the catalogue, the quantizations and the zoom list are there from
    // construction on.
    auto first = hx::make<ChartingState>();
    auto second = hx::make<ChartingState>();
    ASSERT_EQ(first->eventStuff.size(), 19u);
    EXPECT_EQ(first->eventStuff[0][0], "");
    EXPECT_EQ(first->eventStuff[0][1], "Nothing. Yep, that's right.");
    const char* const names[] = {"", "dumb video", "amazing", "Vorpling Spotlight", "Hey!", "Set GF Speed",
                                 "Zennick Glow", "Kill Grobbets", "Add Camera Zoom", "BG Freaks Expression",
                                 "Trigger BG Ghouls", "Play Animation", "Camera Follow Pos", "Alt Idle Animation",
                                 "Screen Shake", "Change Character", "Change Scroll Speed", "Set Property",
                                 "Play Sound"};
    for (size_t i = 0; i < 19; ++i)
        EXPECT_EQ(first->eventStuff[i][0], names[i]);
    // Only the first editor's list grows; a catalogue shared between instances would make the
    // second one report 20 rows.
    first->eventStuff.push_back({"Custom", "text"});
    EXPECT_EQ(second->eventStuff.size(), 19u);
    // The list belongs to the instance while the index and the current value are static, so the
    // three have to be kept in step when a default changes.
    EXPECT_EQ(first->quantizations[ChartingState::curQuant], ChartingState::quantization);
    EXPECT_DOUBLE_EQ(first->zoomList[first->curZoom], 1);
    EXPECT_EQ(ChartingState::noteTypeList[3], "Hurt Note");
}

TEST_F(ChartEditorSceneTest, TheClassIsReachableByName) {
    hx::Class* cls = hx::Class::resolve("states.editors.ChartingState");
    ASSERT_TRUE(cls);
    EXPECT_EQ(cls->getField("GRID_SIZE", true).asInt(), 40);
    EXPECT_EQ(cls->getField("noteTypeList", true).as<hx::Array>()->get(3).toString(), "Hurt Note");
    // Constructed but never entered, so the widgets that create builds read as null, while plain
    // fields such as `columns` already hold their initial values.
    const hx::Dynamic editor = cls->construct({});
    auto* object = editor.as<ChartingState>();
    ASSERT_TRUE(object);
    for (const char* widget : {"UI_box", "check_vortex", "eventDropDown", "instVolume", "noteSplashesInputText"})
        EXPECT_TRUE(object->getField(widget, false).isNull()) << widget;
    EXPECT_EQ(object->getField("columns", false).asInt(), 9);
    EXPECT_EQ(object->getField("eventStuff", false).as<hx::Array>()->get_length(), 19);
    EXPECT_EQ(object->getField("sortByTime", false).isFunction(), true);
    EXPECT_TRUE(hx::Class::resolve("states.editors.EditorPlayState"));
    EXPECT_TRUE(hx::Class::resolve("states.editors.AttachedFlxText"));
}

} // namespace
} // namespace editors_test
