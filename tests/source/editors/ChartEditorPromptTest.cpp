// The confirmation box over the chart editor, whose camera follows the strum line: the box and
// both its buttons stay where they are drawn on the screen, and every way of answering works.
#include "ChartEditorDriver.hpp"

#include "flixel/FlxCamera.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "substates/Prompt.hpp"

#include <gtest/gtest.h>

namespace chart_editor_test {
namespace {

using flixel::FlxG;
using states::editors::ChartingState;
using substates::Prompt;

class ChartEditorPrompt : public ChartEditorDriver {
protected:
    // Opens the box guarding an action that counts its runs.
    Prompt& ask() {
        ed().confirmThen([this] { ++runs; });
        frames(1);
        auto* prompt = dynamic_cast<Prompt*>(ed().get_subState().get());
        EXPECT_NE(prompt, nullptr);
        return *prompt;
    }
    // The centre of the button where the camera draws it.
    static std::pair<double, double> drawnCentre(flixel::FlxButton& button) {
        const hx::Ref<flixel::FlxPoint> at = button.getScreenPosition(nullptr, FlxG::camera);
        return {at->x + button.get_width() / 2, at->y + button.get_height() / 2};
    }
    static void expectInsidePanel(Prompt& prompt, std::pair<double, double> point) {
        const hx::Ref<flixel::FlxPoint> panel = prompt.panel->getScreenPosition(nullptr, FlxG::camera);
        EXPECT_GT(point.first, panel->x);
        EXPECT_LT(point.first, panel->x + prompt.panel->get_width());
        EXPECT_GT(point.second, panel->y);
        EXPECT_LT(point.second, panel->y + prompt.panel->get_height());
    }

    int runs = 0;
};

TEST_F(ChartEditorPrompt, ButtonsAnswerWhereTheyAreDrawnWhileTheCameraIsScrolled) {
    openFixture();
    ASSERT_NE(FlxG::camera->scroll->y, 0) << "the camera follows the strum line";
    struct Case {
        bool ok;
        int runs;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        runs = 0;
        Prompt& prompt = ask();
        flixel::FlxButton& button = c.ok ? *prompt.buttonAccept : *prompt.buttonNo;
        const auto centre = drawnCentre(button);
        expectInsidePanel(prompt, centre);
        clickScreen(centre.first, centre.second);
        frames(1);
        EXPECT_EQ(runs, c.runs) << (c.ok ? "OK" : "CANCEL");
        EXPECT_EQ(ed().get_subState(), nullptr) << (c.ok ? "OK" : "CANCEL");
    }
}

TEST_F(ChartEditorPrompt, OpensInThePlaceWhereverTheSongHasTakenTheCameraAndTheBackKeyCancels) {
    openFixture();
    const double scrollAtStart = FlxG::camera->scroll->y;
    const auto atStart = drawnCentre(*ask().buttonNo);
    tap(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(ed().get_subState(), nullptr);
    ASSERT_NE(editor(), nullptr) << "the editor stays open";

    // The tracks keep the frames' pace: on a quick machine 30 frames pass within the audio
    // device's start-up latency, and a song on the device's clock would not have moved yet.
    harness->holdTime();
    ed().loadSong();
    FlxG::sound->music->play();
    frames(30);
    ASSERT_NE(FlxG::camera->scroll->y, scrollAtStart) << "the camera went down with the strum line";
    Prompt& prompt = ask();
    EXPECT_EQ(drawnCentre(*prompt.buttonNo), atStart);
    EXPECT_EQ(drawnCentre(*prompt.buttonAccept).second, atStart.second);
}

} // namespace
} // namespace chart_editor_test
