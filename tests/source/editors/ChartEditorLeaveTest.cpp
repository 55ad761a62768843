// Leaving the chart editor: the play state on the edited chart, or the editors menu, each
// after the autosave.
#include "ChartEditorDriver.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxSubState.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "states/PlayState.hpp"
#include "states/editors/MasterEditorMenu.hpp"

#include <gtest/gtest.h>

namespace chart_editor_test {
namespace {

using flixel::FlxG;
using states::PlayState;
using states::editors::ChartingState;

// Adds nothing to the driver; it gives these tests a suite name of their own.
class ChartEditorLeave : public ChartEditorDriver {};

TEST_F(ChartEditorLeave, EnterPlaysTheEditedChartAfterTheAutosave) {
    ChartingState& e = openFixture();
    const hx::Ref<hx::Anon> chart = e._song;
    // The extra note exists in memory alone, so finding "900" in the autosave shows that the
    // edited chart was written. SONG is then cleared, so the pointer check proves that ENTER sets
    // it to the editor's own chart object.
    notes(0).push(hx::make<hx::Array>(std::vector<hx::Dynamic>{900, 3, 0}));
    PlayState::SONG = nullptr;
    tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(PlayState::SONG.get(), chart.get());
    const hx::Dynamic autosave = FlxG::save->data->get("autosave");
    ASSERT_TRUE(autosave.isString());
    EXPECT_NE(autosave.asString().str().find("900"), std::string::npos);
    EXPECT_FALSE(FlxG::mouse->visible);
    // The switch takes a few frames. The loop stops as soon as the play state is current and
    // allows five frames at most, too few for a fade.
    for (int i = 0; i < 5 && !current<PlayState>(); ++i)
        frames(1);
    EXPECT_NE(current<PlayState>(), nullptr); // straight there, no fade
}

TEST_F(ChartEditorLeave, BackspaceReturnsToTheEditorsMenuWithItsMusic) {
    openFixture();
    // Set to true first, so that the check after BACKSPACE shows a real change.
    PlayState::chartingMode = true;
    tap(SDL_SCANCODE_BACKSPACE);
    EXPECT_FALSE(PlayState::chartingMode);
    EXPECT_TRUE(FlxG::save->data->get("autosave").isString());
    seconds(1);
    EXPECT_NE(current<states::editors::MasterEditorMenu>(), nullptr);
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_TRUE(FlxG::sound->music->get_looped());
}

// The first ESCAPE autosaves and opens the play-test as a substate over the editor, which stays
// the current state. The position is kept in playtestingTime, and the return puts the music back
// there, paused and at the volume of the instVolume stepper.
TEST_F(ChartEditorLeave, EscapePlayTestsFromThePositionAndComesBack) {
    ChartingState& e = openFixture();
    FlxG::sound->music->set_time(1200);
    frames(1);
    tap(SDL_SCANCODE_ESCAPE);
    ASSERT_NE(e.get_subState(), nullptr);
    EXPECT_EQ(e.get_subState()->getClass()->name(), std::string("states.editors.EditorPlayState"));
    EXPECT_TRUE(e.playtesting);
    EXPECT_NEAR(e.playtestingTime, 1200, 1);
    EXPECT_TRUE(FlxG::save->data->get("autosave").isString());

    tap(SDL_SCANCODE_ESCAPE); // the play-test's own way back
    // Closing the substate may take several frames, so this waits for up to ten.
    for (int i = 0; i < 10 && e.get_subState(); ++i)
        frames(1);
    ASSERT_EQ(e.get_subState(), nullptr);
    EXPECT_NEAR(FlxG::sound->music->get_time(), 1200, 1);
    EXPECT_FALSE(FlxG::sound->music->get_playing());
    EXPECT_DOUBLE_EQ(FlxG::sound->music->get_volume(), e.instVolume->get_value());
}

} // namespace
} // namespace chart_editor_test
