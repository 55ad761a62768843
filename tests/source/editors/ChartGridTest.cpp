// The chart editor's grid: section starts under tempo changes, rows per zoom, the strum line,
// moving between sections and when that rebuilds the grid, the zoom text, and the steps read
// from the music.
#include "ChartEditorScene.hpp"

#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"

namespace editors_test {
namespace {

using backend::Conductor;
using states::editors::ChartingState;

// 150 BPM (a step of 100 ms); four sections of four beats, the third at 100 BPM.
const char* const tempoChart = R"({"song": {"song": "SONG", "bpm": 150, "speed": 1, "needsVoices": false,
    "player1": "bf", "player2": "dad", "gfVersion": "gf", "stage": "stage", "events": [],
    "notes": [
        {"sectionNotes": [], "sectionBeats": 4, "mustHitSection": true, "bpm": 150, "changeBPM": false},
        {"sectionNotes": [], "sectionBeats": 4, "mustHitSection": true, "bpm": 150, "changeBPM": false},
        {"sectionNotes": [], "sectionBeats": 4, "mustHitSection": true, "bpm": 100, "changeBPM": true},
        {"sectionNotes": [], "sectionBeats": 4, "mustHitSection": true, "bpm": 100, "changeBPM": false}]}})";

// The tempo chart's sections last 1600, 1600, 2400 and 2400 ms, 8000 ms in all, so the default 20
// s track outlasts it and a 5 s one ends inside the third section.
class ChartGrid : public ChartEditorScene {
protected:
    ChartingState& openTempoChart(int instMs = 20000) {
        // Tracks are cached by path for the run: each length has a song of its own.
        const std::string song = "grid-" + std::to_string(instMs);
        writeTrack(song, "Inst", instMs);
        std::string chart = tempoChart;
        // The search is case-sensitive, so it passes over the lower-case keys and finds the title
        // placeholder, whose four characters are replaced.
        chart.replace(chart.find("SONG"), 4, song);
        useChart(song, chart);
        return open();
    }
    // Returns the section inside the live chart, so a `set` on it changes what the editor reads
    // next. The index must name an existing section, because the result is dereferenced unchecked.
    static hx::Anon& section(ChartingState& editor, int i) {
        return *editor._song->get("notes").as<hx::Array>()->get(i).as<hx::Anon>();
    }
};

TEST_F(ChartGrid, SectionStartsAreSummedUnroundedUnderTempoChanges) {
    ChartingState& editor = openTempoChart();
    // A beat lasts 400 ms at 150 BPM and 600 ms at 100 BPM. The third section changes the tempo
    // for itself and those after it, so the fourth starts at 3200 + 2400 = 5600.
    const double starts[] = {0, 1600, 3200, 5600};
    for (int sec = 0; sec < 4; ++sec) {
        ChartingState::curSec = sec;
        EXPECT_DOUBLE_EQ(editor.sectionStartTime(), starts[sec]) << sec;
    }
    ChartingState::curSec = 0;
    EXPECT_DOUBLE_EQ(editor.sectionStartTime(3), 5600) << "counted from the current section";
    EXPECT_DOUBLE_EQ(editor.sectionStartTime(9), 5600 + 2400) << "sections past the end add nothing";
    section(editor, 1).set("sectionBeats", 2.5);
    // 2.5 beats of 400 ms are 1000 ms, added to the first section's 1600.
    EXPECT_DOUBLE_EQ(editor.sectionStartTime(2), 1600 + 1000) << "no rounding to whole steps";
    EXPECT_DOUBLE_EQ(editor.getSectionBeats(99), 4);
}

TEST_F(ChartGrid, RowsFollowBeatsAndZoomAsOnePixelCellsScaledUp) {
    ChartingState& editor = openTempoChart();
    // The rows are beats × 4 × zoom, rounded down, at 40 pixels each; zoom indices 0, 2, 3 and 10
    // stand for 0.25, 1, 2 and 24. Seven beats at 24 give 672 rows or 26880 pixels, and 2.9 beats
    // give 11.6, cut to 11 rows or 440 pixels.
    const struct {
        double beats;
        int zoom;
        double height;
    } cases[] = {{4, 2, 640}, {4, 3, 1280}, {4, 0, 160}, {3, 0, 120}, {7, 10, 26880}, {2.9, 2, 440}};
    for (const auto& c : cases) {
        section(editor, 0).set("sectionBeats", c.beats);
        editor.curZoom = c.zoom;
        editor.reloadGridLayer();
        EXPECT_DOUBLE_EQ(editor.gridBG->get_height(), c.height) << c.beats << " beats at zoom " << c.zoom;
        EXPECT_EQ(editor.gridBG->frameHeight * ChartingState::GRID_SIZE, c.height) << "one pixel per cell";
        EXPECT_EQ(editor.gridBG->frameWidth, 9);
    }
}

TEST_F(ChartGrid, TheNextGridShowsWhileItStartsWithinTheInstrumental) {
    ChartingState& editor = openTempoChart(5000);
    // The second section starts at 1600 ms, inside the 5000 ms track, so its grid is built and
    // placed directly below the first.
    EXPECT_DOUBLE_EQ(editor.nextGridBG->get_height(), 640);
    EXPECT_DOUBLE_EQ(editor.nextGridBG->y, 640);
    EXPECT_EQ(editor.gridLayer->members.size(), 5u) << "next grid, grid, shade, two lines";
    EXPECT_DOUBLE_EQ(editor.lastSecBeatsNext, 4);

    editor.changeSection(3);
    EXPECT_EQ(editor.nextGridBG->frameHeight, 1) << "5600 + 2400 ms lies past the 5000 ms track";
    EXPECT_EQ(editor.gridLayer->members.size(), 4u);
    EXPECT_DOUBLE_EQ(editor.lastSecBeatsNext, 0);

    ChartingState::vortex = true;
    editor.changeSection(0);
    // The inner lines are made while the layer is built, so the flag shows only after a rebuild.
    // Four beats have three boundaries between them: 5 + 3 = 8 members.
    editor.reloadGridLayer();
    EXPECT_EQ(editor.gridLayer->members.size(), 8u) << "three inner beat lines in vortex mode";
}

TEST_F(ChartGrid, ChangingSectionRebuildsOnlyForOtherBeatCounts) {
    ChartingState& editor = openTempoChart();
    // Holding the old sprite keeps its address from being reused, so an equal pointer later really
    // means that nothing was rebuilt.
    hx::Ref<flixel::FlxSprite> built = editor.gridBG;
    editor.changeSection(1);
    EXPECT_EQ(editor.gridBG, built) << "equal beats, equal next section: only the notes are redrawn";
    EXPECT_DOUBLE_EQ(flixel::FlxG::sound->music->get_time(), 1600);
    EXPECT_DOUBLE_EQ(Conductor::songPosition, 1600);

    section(editor, 2).set("sectionBeats", 3);
    editor.changeSection(2);
    EXPECT_NE(editor.gridBG, built);
    EXPECT_DOUBLE_EQ(editor.lastSecBeats, 3);

    for (int unknown : {-1, 4, 1000}) {
        // Leaves section 0 first, so that ending there shows the fallback at work. The values are
        // one below the range, the section count itself and one far above.
        editor.changeSection(2);
        editor.changeSection(unknown);
        EXPECT_EQ(ChartingState::curSec, 0) << unknown;
        EXPECT_DOUBLE_EQ(flixel::FlxG::sound->music->get_time(), 0) << unknown;
    }
    // The loop left the music at 0, while section 3 starts at 5600, so a seek would be visible.
    editor.changeSection(3, false);
    EXPECT_DOUBLE_EQ(flixel::FlxG::sound->music->get_time(), 0) << "the music stays without updateMusic";
}

TEST_F(ChartGrid, TheStrumLineAndTimeMapAgree) {
    ChartingState& editor = openTempoChart();
    editor.changeSection(1);
    for (double zoomIndex : {2, 3}) {
        editor.curZoom = static_cast<int>(zoomIndex);
        editor.reloadGridLayer();
        // 100 ms is one step at 150 BPM, a cell of 40 pixels at zoom 1 and two cells, 80 pixels,
        // at zoom 2.
        Conductor::songPosition = editor.sectionStartTime() + 100;
        editor.strumLineUpdateY();
        EXPECT_NEAR(editor.strumLine->y, 40 * editor.zoomList[editor.curZoom], 1e-9);
    }
    editor.curZoom = 2;
    editor.reloadGridLayer();
    // With `false` the result is counted from the section's start: 100 and not 1700, although
    // section 1 is current. The next two checks go the opposite way, from 100 ms back to 40
    // pixels.
    EXPECT_NEAR(editor.getStrumTime(40 * editor.getSectionBeats() / 4, false), 100, 1e-9);
    EXPECT_NEAR(editor.getYfromStrum(100), 40, 1e-9);
    EXPECT_NEAR(editor.getYfromStrumNotes(100, 4), 40, 1e-9);
}

TEST_F(ChartGrid, StepsFromTheMusicTakeOnlyChangesStrictlyBefore) {
    ChartingState& editor = openTempoChart();
    Conductor::mapBPMChanges(editor._song);
    // At 100 BPM a step is 150 ms. At 3200 ms the steps are counted from the beginning with this
    // tempo, 3200 / 150 = 21.3, hence 21. At 3350 ms the change at step 32 applies, and 150 ms
    // more make step 33, which lies in beat 8.
    Conductor::set_bpm(100);
    flixel::FlxSound& music = *flixel::FlxG::sound->music;
    music.set_time(3200);
    EXPECT_EQ(editor.recalculateSteps(), 21) << "the change at 3200 ms is not in force at 3200 ms";
    music.set_time(3350);
    EXPECT_EQ(editor.recalculateSteps(), 33);
    EXPECT_EQ(editor.curBeat, 8);
}

TEST_F(ChartGrid, TheZoomText) {
    ChartingState& editor = openTempoChart();
    const char* const texts[] = {"Zoom: 4 / 1", "Zoom: 2 / 1", "Zoom: 1 / 1", "Zoom: 1 / 2", "Zoom: 1 / 3",
                                 "Zoom: 1 / 4", "Zoom: 1 / 6", "Zoom: 1 / 8", "Zoom: 1 / 12", "Zoom: 1 / 16",
                                 "Zoom: 1 / 24"};
    EXPECT_EQ(editor.zoomTxt->get_text(), "Zoom: 1 / 1");
    for (int i = 0; i < 11; ++i) {
        editor.curZoom = i;
        // Setting `curZoom` alone leaves the text as it was. Zooms below 1 are written the other
        // way round, so 0.25 reads "4 / 1" and 2 reads "1 / 2".
        editor.updateZoom();
        EXPECT_EQ(editor.zoomTxt->get_text(), texts[i]);
    }
}

} // namespace
} // namespace editors_test
