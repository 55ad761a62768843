// The three texts the chart editor writes: the chart file and the events-only file through the
// answered save dialog, and the compact autosave entry; each against a golden file, and a chart
// reloaded and saved again gives the same bytes.
#include "ChartEditorScene.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "flixel/util/FlxSignal.hpp"
#include "hx/Json.hpp"

#include <cmath>

namespace editors_test {
namespace {

using states::editors::ChartingState;

std::string golden(const std::string& name) {
    return files_test::readFile(std::string(KAVRO_SOURCE_DIR) + "/tests/fixtures/charts/editor/" + name);
}

class ChartFileForm : public ChartEditorScene {
protected:
    std::string autosave() {
        editor()->autosaveSong();
        return flixel::FlxG::save->data->get("autosave").toString().str();
    }
};

TEST_F(ChartFileForm, ANewChartSavedAtOnce) {
    hideShippedSong("test");
    open();
    EXPECT_EQ(autosave(), golden("new-autosave.txt"));
    EXPECT_EQ(saveThroughDialog(&ChartingState::saveLevel), golden("new-chart.json"));
    EXPECT_EQ(saveThroughDialog(&ChartingState::saveEvents), golden("new-events.json"));
}

// Unknown keys and a null survive; numeric types are named only in the two drawn sections; the
// events are sorted for the files but not for the autosave taken before; escapes, control and
// non-ASCII characters, "%.15g" numbers. Loaded back and saved again: the same bytes.
TEST_F(ChartFileForm, AChartWithUnknownKeysNullsNumericTypesAndEscapes) {
    useChart("fixture", golden("fixture.json"));
    open();
    EXPECT_EQ(autosave(), golden("fixture-autosave.txt"));
    const std::string chart = saveThroughDialog(&ChartingState::saveLevel);
    EXPECT_EQ(chart, golden("fixture-chart.json"));
    EXPECT_EQ(saveThroughDialog(&ChartingState::saveEvents), golden("fixture-events.json"));
    std::vector<double> times;
    for (const hx::Dynamic& group : editor()->_song->get("events").as<hx::Array>()->items)
        times.push_back(group.as<hx::Array>()->get(0).asFloat());
    EXPECT_EQ(times, (std::vector<double>{500, 1000, 2000})) << "the editor's list stays sorted";

    harness.reset();
    useChart("fixture", chart);
    open();
    EXPECT_EQ(saveThroughDialog(&ChartingState::saveLevel), chart);
}

TEST_F(ChartFileForm, ClosingTheWindowKeepsWhatTheAutosaveWould) {
    hideShippedSong("test");
    open();
    editor()->_song->set("song", "Unsaved Work");
    flixel::FlxG::signals->preGameClose->dispatch();
    EXPECT_NE(flixel::FlxG::save->data->get("autosave").toString().view().find("\"song\":\"Unsaved Work\""),
              std::string_view::npos);
    harness.reset();
    flixel::FlxG::save->data->set("autosave", "left alone");
    flixel::FlxG::signals->preGameClose->dispatch();
    EXPECT_EQ(flixel::FlxG::save->data->get("autosave").toString(), "left alone") << "not once the editor is gone";
}

TEST_F(ChartFileForm, NumbersPrintAsPercent15gAndNonFiniteOnesAsNull) {
    hideShippedSong("test");
    open();
    const struct {
        double value;
        const char* text;
    } cases[] = {{150, "150"}, {1234.5, "1234.5"}, {0.1 + 0.2, "0.3"}, {1e21, "1e+21"},
                 {0.5, "0.5"}, {INFINITY, "null"}, {NAN, "null"}, {-INFINITY, "null"}};
    for (const auto& c : cases) {
        editor()->_song->set("speed", c.value);
        EXPECT_NE(saveThroughDialog(&ChartingState::saveLevel).find(std::string("\"speed\": ") + c.text + ",\n"),
                  std::string::npos)
            << c.value;
    }
}

} // namespace
} // namespace editors_test
