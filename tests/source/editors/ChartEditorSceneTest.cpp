// The chart editor entered by name on a chart and its tracks: what create builds and where.
#include "ChartEditorScene.hpp"

#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/text/FlxText.hpp"
#include "objects/Note.hpp"
#include "states/PlayState.hpp"

namespace editors_test {
namespace {

using states::editors::ChartingState;

class ChartEditorSceneTest : public ChartEditorScene {};

TEST_F(ChartEditorSceneTest, ANewChartFillsWithSectionsToTheEndOfTheInstrumental) {
    writeTrack("test", "Inst", 5000);
    ChartingState& editor = open();
    EXPECT_EQ(editor._song->get("song").toString(), "Test");
    EXPECT_EQ(editor._song->get("notes").as<hx::Array>()->get_length(), 5);
}

} // namespace
} // namespace editors_test
