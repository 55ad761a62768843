// The story menu and the older list menu in front of it, over the shipped week and a fixture
// mod tree of locked, hidden, chart-less and custom-difficulty weeks.
#include "MenuScene.hpp"

#include "backend/Difficulty.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/text/FlxText.hpp"
#include "hx/Std.hpp"
#include "states/MainMenuState.hpp"
#include "states/PlayState.hpp"
#include "states/StoryMenuState.hpp"
#include "states/TitleState.hpp"
#include "states/editors/MasterEditorMenu.hpp"

namespace {

using flixel::FlxG;
using states::PlayState;
using states::StoryMenuState;

// The fields are pasted in after a trailing comma and before the closing brace, so they must hold
// at least one pair and must not end in a comma. The song has a shipped chart, so these weeks can
// be started.
std::string week(const std::string& fields) {
    return R"({"songs": [["dotted-line", "dotty", [0, 0, 0]]], "weekCharacters": ["dad", "bf", "gf"],
               "weekBackground": "stage", "storyName": "Fixture", "weekName": "Fixture",
               "hideStoryMode": false, "hideFreeplay": false, )" +
           fields + "}";
}

class StoryMenuTest : public menus_test::MenuScene {
protected:
    // The reference is to the live state and is good until the game switches away; after that, ask
    // current() again.
    StoryMenuState& open() {
        start(hx::make<StoryMenuState>());
        return *current<StoryMenuState>();
    }
    // Shown after the shipped week: locked, (hidden,) erect, nosongs.
    void writeFixtureWeeks() {
        // The order here sets the order of the weeks behind week1, and the indices used by the
        // tests follow from it.
        write("mods/weeks/weekList.txt", "locked\nhidden\nerect\nnosongs\n");
        // Locked until week1 is completed, but still listed. The next week has the same condition
        // and differs in hiddenUntilUnlocked, which keeps it off the menu.
        write("mods/weeks/locked.json", week(R"("startUnlocked": false, "weekBefore": "week1", "hiddenUntilUnlocked": false, "difficulties": "")"));
        write("mods/weeks/hidden.json", week(R"("startUnlocked": false, "weekBefore": "week1", "hiddenUntilUnlocked": true, "difficulties": "")"));
        write("mods/weeks/erect.json", week(R"("startUnlocked": true, "weekBefore": "", "hiddenUntilUnlocked": false, "difficulties": "Normal, Erect")"));
        // Written out in full because it needs a song without a chart, an empty and an unknown
        // character, and no background.
        write("mods/weeks/nosongs.json", R"({"songs": [["no-such-song", "x", [0, 0, 0]]], "weekCharacters": ["", "bf", "nobody"],
               "weekBackground": "", "storyName": "Nothing", "startUnlocked": true, "weekBefore": "", "difficulties": ""})");
    }
};

TEST_F(StoryMenuTest, LaysOutTheShippedWeekAndStartsItsRunASecondAfterAccept) {
    StoryMenuState& menu = open();
    ASSERT_EQ(menu.loadedWeeks.size(), 1u);
    EXPECT_EQ(menu.txtWeekTitle->get_text(), "WEEK ONE");
    EXPECT_EQ(menu.txtTracklist->get_text(), "GORBLEFAKE\nDOTTED-LINE\nONESHOT\nWEB-CRASHER\n");
    // The three slots stand 320 apart, starting at 170.
    const double xs[] = {170, 490, 810};
    for (int i = 0; i < 3; ++i) {
        objects::MenuCharacter& character = *menu.grpWeekCharacters->memberAt(i);
        EXPECT_EQ(character.x, xs[i]);
        EXPECT_EQ(character.y, 70);
        EXPECT_TRUE(character.visible);
    }
    EXPECT_EQ(menu.rightArrow->x, menu.leftArrow->x + 376);
    EXPECT_LE(menu.rightArrow->x + menu.rightArrow->frameWidth, FlxG::width) << "the arrow is not clipped";
    EXPECT_EQ(menu.curDifficulty, 1) << "the default difficulty";
    EXPECT_TRUE(menu.bgSprite->visible);

    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(menu.selectedWeek);
    EXPECT_TRUE(PlayState::isStoryMode);
    // One entry for each of the four lines of the track list above.
    EXPECT_EQ(PlayState::storyPlaylist.size(), 4u);
    ASSERT_NE(PlayState::SONG, nullptr);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(menu.movedBack) << "keys are ignored once a week is chosen";
    // The accept starts a delay of about a second before the switch. After 1.1 s the cast in
    // current() gives null because another state is running.
    seconds(1.1);
    EXPECT_EQ(current<StoryMenuState>(), nullptr);
}

TEST_F(StoryMenuTest, LocksHideAndCountWeeksInTheirOwnLists) {
    writeFixtureWeeks();
    StoryMenuState& menu = open();
    std::vector<std::string> shown;
    for (const auto& w : menu.loadedWeeks) shown.emplace_back(w->fileName.view());
    EXPECT_EQ(shown, (std::vector<std::string>{"week1", "locked", "erect", "nosongs"}));
    ASSERT_EQ(menu.grpLocks->members.size(), 1u);
    // The lock's ID is the index of its week among the shown ones, here 1 for "locked".
    EXPECT_EQ(menu.grpLocks->memberAt(0)->ID, 1);
    EXPECT_TRUE(menu.weekIsLocked("locked"));

    press(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(menu.difficultySelectors->visible);
    EXPECT_EQ(menu.grpWeekText->memberAt(1)->alpha, 0.6) << "a locked week's title stays dim";
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(menu.selectedWeek) << "a locked week is refused";

    press(SDL_SCANCODE_DOWN);
    // Two counts run side by side. Among the shown weeks (week1, locked, erect) this one has index
    // 2; in the full list (week1, locked, hidden, erect) it has index 3.
    EXPECT_EQ(StoryMenuState::curWeek, 2);
    EXPECT_EQ(PlayState::storyWeek, 3) << "the hidden week still counts in the list";
    // A week ["Normal", "Erect"] opens on Normal.
    EXPECT_EQ(backend::Difficulty::list.size(), 2u);
    // Index 0 is Normal in this week's own list, whereas in the default list Normal is index 1.
    // The index has to be looked up again whenever the list changes.
    EXPECT_EQ(menu.curDifficulty, 0);
    EXPECT_TRUE(menu.sprDifficulty->visible);
    press(SDL_SCANCODE_RIGHT);
    EXPECT_EQ(menu.curDifficulty, 1);
    EXPECT_FALSE(menu.sprDifficulty->visible) << "no picture for Erect: none stays up";

    // The lock is worked out from weekCompleted on each call, so finishing week1 opens the week
    // without rebuilding the menu.
    StoryMenuState::weekCompleted->set("week1", hx::Dynamic(true));
    EXPECT_FALSE(menu.weekIsLocked("locked"));
}

TEST_F(StoryMenuTest, AWeekWhoseChartDoesNotLoadIsReportedAndTheMenuStaysLive) {
    writeFixtureWeeks();
    // A marker value: a failed start has to leave the earlier playlist in place, not an empty one
    // or that of the failed week.
    PlayState::storyPlaylist = {"before"};
    PlayState::isStoryMode = false;
    // Set before opening because the menu takes its starting week from this static. Index 3 is
    // "nosongs", as the hidden week is not counted.
    StoryMenuState::curWeek = 3;
    StoryMenuState& menu = open();
    EXPECT_FALSE(menu.bgSprite->visible) << "no background named";
    EXPECT_FALSE(menu.grpWeekCharacters->memberAt(0)->visible) << "an empty name hides its slot";
    objects::MenuCharacter& stranger = *menu.grpWeekCharacters->memberAt(2);
    EXPECT_TRUE(stranger.visible) << "one without a file is shown as the default character";
    // The slot keeps the name it was asked for, although picture and confirm animation come from
    // the default character.
    EXPECT_EQ(stranger.character, "nobody");
    EXPECT_TRUE(stranger.hasConfirmAnimation);
    // Cleared again after opening, so the check further down speaks for the failed accept alone.
    PlayState::isStoryMode = false;
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(menu.selectedWeek);
    EXPECT_TRUE(menu.errorNotice->visible);
    EXPECT_EQ(PlayState::storyPlaylist, std::vector<hx::String>{"before"});
    EXPECT_FALSE(PlayState::isStoryMode);
    press(SDL_SCANCODE_UP);
    EXPECT_EQ(StoryMenuState::curWeek, 2) << "keys work again";
    EXPECT_FALSE(menu.errorNotice->visible);
}

TEST_F(StoryMenuTest, OpensEmptyWithoutWeeksAndOnlyLeadsBack) {
    // Has to come before open, which reads the weeks.
    dropShippedWeeks();
    StoryMenuState& menu = open();
    EXPECT_TRUE(menu.loadedWeeks.empty());
    EXPECT_TRUE(menu.grpWeekText->members.empty());
    EXPECT_FALSE(menu.difficultySelectors->visible);
    frames(2);
    EXPECT_EQ(menu.scoreText->get_text(), "WEEK SCORE:0");
    // With no week to select, accept and down must both do nothing, neither starting a week nor
    // indexing into the empty list.
    press(SDL_SCANCODE_RETURN);
    press(SDL_SCANCODE_DOWN);
    EXPECT_FALSE(menu.selectedWeek);
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(menu.movedBack);
    seconds(1.5);
    EXPECT_NE(current<states::MainMenuState>(), nullptr);
}

TEST_F(StoryMenuTest, ScoreEasesAndSnapsWithinTen) {
    StoryMenuState& menu = open();
    // Set by hand, so the easing is tested without a stored score. The first frame is short enough
    // to catch a value on the way; three long ones bring it close enough to snap to exactly 1000.
    menu.intendedScore = 1000;
    frames(1, 0.01);
    EXPECT_GT(menu.lerpScore, 0);
    EXPECT_LT(menu.lerpScore, 1000);
    frames(3, 0.1);
    EXPECT_EQ(menu.lerpScore, 1000);
    EXPECT_EQ(menu.scoreText->get_text(), "WEEK SCORE:1000");
}

TEST_F(StoryMenuTest, OlderListMenuLeadsToTheStoryMenuTheTitleAndTheEditors) {
    start(hx::make<states::MainMenuState>());
    auto* menu = current<states::MainMenuState>();
    ASSERT_EQ(menu->menuItems->members.size(), 1u);
    EXPECT_EQ(menu->menuItems->memberAt(0)->y, 108);
    // Collects the texts added directly to the state as pairs of height and content, in the order
    // they were added, so position, wording and order are checked at once.
    std::vector<std::pair<double, std::string>> lines;
    for (flixel::FlxBasic* member : menu->members)
        if (auto* text = dynamic_cast<flixel::FlxText*>(member))
            lines.emplace_back(text->y, std::string(text->get_text().view()));
    EXPECT_EQ(lines, (std::vector<std::pair<double, std::string>>{{676, "Kavro Engine v0.7.3"}, {696, "Vandro v0.2.8"}}));

    // Keys act during the fade-in too.
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(menu->selectedSomethin);
    press(SDL_SCANCODE_ESCAPE);
    // Still short of the delay after accept, so the same menu object must be running. The further
    // second below carries it past the switch.
    seconds(0.9);
    EXPECT_EQ(current<states::MainMenuState>(), menu) << "back is ignored after accept";
    seconds(1);
    EXPECT_NE(current<StoryMenuState>(), nullptr);

    // Ends the first game before the next is constructed; start alone would have both alive for a
    // moment.
    harness.reset();
    start(hx::make<states::MainMenuState>());
    press(SDL_SCANCODE_7);
    seconds(1);
    EXPECT_NE(current<states::editors::MasterEditorMenu>(), nullptr);

    harness.reset();
    start(hx::make<states::MainMenuState>());
    press(SDL_SCANCODE_ESCAPE);
    seconds(1);
    EXPECT_NE(current<states::TitleState>(), nullptr);
}

} // namespace
