// The reset-score dialog and the prompt box over a stand-in play state.
#include "OverlayScene.hpp"

#include "backend/Highscore.hpp"
#include "backend/WeekData.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "hx/Map.hpp"
#include "objects/HealthIcon.hpp"
#include "openfl/display/BitmapData.hpp"
#include "substates/Prompt.hpp"
#include "substates/ResetScoreSubState.hpp"

#include <gtest/gtest.h>

using backend::Highscore;
using backend::WeekData;
using substates::Prompt;
using substates::ResetScoreSubState;

namespace {

// Coordinates are cut to whole pixels, so 120.5 becomes 120. The button is filled in for moves as
// well as for presses and releases.
lime::Event mouse(lime::EventType type, double x, double y) {
    lime::Event e;
    e.type = type;
    e.x = static_cast<int>(x);
    e.y = static_cast<int>(y);
    e.button = 1;
    return e;
}

class DialogsTest : public overlay_test::OverlayScene {
protected:
    void TearDown() override {
        // The week tables are static and would carry over into the next test. The map is checked
        // first because it may not exist if no test step created it.
        WeekData::weeksList.clear();
        if (WeekData::weeksLoaded) WeekData::weeksLoaded->clear();
        OverlayScene::TearDown();
    }
    // A week needs both entries: the list gives it the index that a dialog is opened with, and the
    // map finds its data by id.
    void addWeek(const char* id, const char* name) {
        auto file = WeekData::createWeekFile();
        file->set("weekName", hx::String(name));
        WeekData::weeksList.push_back(id);
        WeekData::weeksLoaded->set(id, hx::Dynamic(hx::make<WeekData>(file, id)));
    }
    void click(flixel::FlxSprite& target) {
        // Aims at the middle of the sprite. The move comes first so the pointer is over the target
        // when the button goes down, and a frame passes before the release so that press and
        // release are seen as separate changes.
        const double x = target.x + target.get_width() / 2, y = target.y + target.get_height() / 2;
        harness->inject(mouse(lime::EventType::MouseMove, x, y));
        harness->inject(mouse(lime::EventType::MouseDown, x, y));
        frames(1);
        harness->inject(mouse(lime::EventType::MouseUp, x, y));
        frames(2);
    }
};

TEST_F(DialogsTest, ResetScoreAsksThenResetsTheWeekOnYes) {
    addWeek("first", "A Week With Quite A Long Name");
    // formatSong builds the key from the id and the difficulty, and getWeekScore("first", 1) reads
    // the same entry back below.
    Highscore::setWeekScore(Highscore::formatSong("first", 1), 500);
    start();
    // The last argument, 0, is the index of the week added above, so the dialog shows that week's
    // long name and has no icon.
    auto dialog = hx::make<ResetScoreSubState>("", 1, "", 0);
    open(dialog);
    // The long name is shrunk to 0.8 of its size; the name "Short" in the next test keeps a scale
    // of 1.
    EXPECT_EQ(dialog->alphabetArray[1]->scaleX, 0.8);
    EXPECT_FALSE(dialog->icon);
    // No is selected when the dialog opens: full alpha and size, while Yes is dimmed and smaller.
    EXPECT_EQ(dialog->noText->alpha, 1);
    EXPECT_EQ(dialog->noText->scaleX, 1);
    EXPECT_DOUBLE_EQ(dialog->yesText->alpha, 0.6);
    EXPECT_EQ(dialog->yesText->scaleX, 0.75);
    frames(30);
    EXPECT_DOUBLE_EQ(dialog->bg->alpha, 0.6);
    EXPECT_EQ(dialog->alphabetArray[0]->alpha, 1);

    // No only closes.
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Highscore::getWeekScore("first", 1), 500);
    EXPECT_FALSE(play->get_subState());

    // The first dialog has closed, so the Yes path needs a new one, which again starts on No.
    dialog = hx::make<ResetScoreSubState>("", 1, "", 0);
    open(dialog);
    press(SDL_SCANCODE_LEFT);
    EXPECT_TRUE(dialog->onYes);
    EXPECT_EQ(dialog->yesText->scaleX, 1);
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(Highscore::getWeekScore("first", 1), 0);
}

TEST_F(DialogsTest, SongFormShowsTheIconLosingWhileYesIsSelected) {
    tree->copy("assets/shared/images/icons/icon-bf.png", "assets/shared/images/icons/icon-bf.png");
    start();
    auto dialog = hx::make<ResetScoreSubState>("Short", 1, "bf");
    open(dialog);
    ASSERT_TRUE(dialog->icon);
    EXPECT_EQ(dialog->alphabetArray[1]->scaleX, 1);
    EXPECT_LT(dialog->icon->x, dialog->alphabetArray[1]->x);
    // Right reaches Yes from No just as Left does in the test above. Frame 1 of the icon is its
    // losing face.
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(dialog->icon->animation->get_curAnim()->get_curFrame(), 1);
}

TEST_F(DialogsTest, PromptAcceptsAtOnceOrWaitsForAClick) {
    start();
    int oks = 0, cancels = 0;
    // The final true makes the prompt accept by itself: the callback runs once, no panel is built
    // and the substate closes.
    auto atOnce = hx::make<Prompt>(
        "Proceed?", 0, [&] { ++oks; }, nullptr, true);
    open(atOnce);
    frames(1);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(atOnce->panel);
    EXPECT_FALSE(play->get_subState());

    auto prompt = hx::make<Prompt>(
        "This action will clear current progress.\n\nProceed?", 0, [&] { ++oks; }, [&] { ++cancels; }, false, "Yes",
        "No");
    open(prompt);
    EXPECT_EQ(prompt->buttonAccept->get_text(), "Yes");
    EXPECT_EQ(prompt->buttonNo->get_text(), "No");
    // Accept does not answer: only a click does.
    press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(play->get_subState().get(), prompt.get());

    // The rounded corner, pixel by pixel.
    const hx::Ref<openfl::BitmapData> pixels = prompt->panel->get_pixels();
    EXPECT_EQ(pixels->getPixel32(0, 0) >> 24, 0u);
    for (int x = 1; x <= 7; ++x)
        EXPECT_EQ(pixels->getPixel32(x, 1) >> 24, 0u) << x;
    EXPECT_EQ(pixels->getPixel32(8, 1), 0xFF999999u);
    // Shifting by 24 leaves only the alpha byte. These last two points fit a panel of 300 × 150,
    // with the far corner cut away as well and the middle filled.
    EXPECT_EQ(pixels->getPixel32(299, 149) >> 24, 0u);
    EXPECT_EQ(pixels->getPixel32(150, 75), 0xFF999999u);

    click(*prompt->buttonNo);
    EXPECT_EQ(cancels, 1);
    // The counters are shared by the prompts of this test, so this 1 still comes from the first
    // prompt.
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(play->get_subState());

    // The back key answers as the cancel button does, once.
    auto again = hx::make<Prompt>("Proceed?", 0, [&] { ++oks; }, [&] { ++cancels; });
    open(again);
    // Escape raises cancels from 1 to 2 and leaves oks alone.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(cancels, 2);
    EXPECT_EQ(oks, 1);
    EXPECT_FALSE(play->get_subState());
}

} // namespace
