// The road from the boot warning through the title to the build's main menu, and the credits.
#include "MenuScene.hpp"

#include "Main.hpp"
#include "ShakingText.hpp"
#include "backend/Conductor.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/addons/effects/FlxSkewedSprite.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/util/FlxSave.hpp"
#include "options/OptionsState.hpp"
#include "states/BootFlashingState.hpp"
#include "states/CreditsState.hpp"
#include "states/FreeplayState.hpp"
#include "states/MainQUIB.hpp"
#include "states/PlayState.hpp"
#include "states/Thx.hpp"
#include "states/TitleState.hpp"

#include <cmath>

namespace {

using flixel::FlxG;

// Adds nothing to MenuScene; the separate type gives these tests their own suite name.
class FrontDoorTest : public menus_test::MenuScene {};

TEST_F(FrontDoorTest, BootWarningBuildsUpAndTakesAcceptOnlyOnceThePromptIsIn) {
    start(hx::make<states::BootFlashingState>());
    auto* warning = current<states::BootFlashingState>();
    EXPECT_FALSE(FlxG::mouse->visible);
    EXPECT_EQ(warning->logo->x, 970);
    EXPECT_EQ(warning->logo->y, -110);
    EXPECT_EQ(warning->guys->x, 1220);
    EXPECT_EQ(warning->guys->y, 510);
    EXPECT_EQ(warning->guys->angle, 50);
    // The cast is not checked at run time, so this relies on the headline being the first object
    // the state adds.
    auto& headline = *static_cast<ShakingText*>(warning->members[0]);
    EXPECT_EQ(headline.x, 10);
    EXPECT_EQ(headline.y, 70);
    EXPECT_EQ(headline.alpha, 0);

    seconds(7.1);
    EXPECT_EQ(headline.alpha, 1);
    EXPECT_EQ(warning->logo->y, 20);
    EXPECT_EQ(warning->guys->x, 840);
    EXPECT_EQ(warning->guys->y, 370);
    EXPECT_EQ(warning->guys->angle, 0);

    // 7.1 s have passed, so 6.7 more bring the clock to about 13.8 s, just short of the prompt.
    // The press there must be ignored and must save nothing; 0.2 s later the same key works.
    seconds(13.9 - 7.1 - 0.1);
    press(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(warning->allowedToSelect);
    EXPECT_TRUE(FlxG::save->data->get("shitCheck").isNull()) << "refused at 13.9 s";
    seconds(0.2);
    EXPECT_TRUE(warning->allowedToSelect);
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(FlxG::save->data->get("shitCheck").asBool());
    // Written at once: a fresh slot reads it back.
    auto slot = hx::make<flixel::FlxSave>();
    // A second save object bound to the same name and path reads what was stored, not what the
    // first one holds in memory.
    ASSERT_TRUE(slot->bind("vandro", "QUIB26/QUIB26"));
    EXPECT_TRUE(slot->data->get("shitCheck").asBool());
    seconds(2.1);
    EXPECT_NE(current<states::TitleState>(), nullptr);
}

TEST_F(FrontDoorTest, BootWarningLogoWobblesAndStallsCatchUpTheOnceASecondStep) {
    start(hx::make<states::BootFlashingState>());
    auto* warning = current<states::BootFlashingState>();
    settle();
    // Both timers start from zero, so the values below depend only on the two frames that follow.
    warning->tmr = 0;
    warning->_intervalTimer = 0;
    // The expression comes to 0.1, so this is a single frame of 0.1 s. The expected skew is worked
    // out from the tmr the state really reached.
    frames(1, 2.6 / 26 * 26 / 26);
    const double expected = std::cos(warning->tmr / 2.6 * M_PI);
    EXPECT_NEAR(warning->logo->skew->x, expected, 1e-9);
    // Flixel cuts the time of a frame down to maxElapsed; raising it lets the 2.5 s stall through
    // whole. It is static, so it is put back right after the frame.
    FlxG::maxElapsed = 3;
    frames(1, 2.5);
    FlxG::maxElapsed = 0.1;
    // 0.1 s from the first frame and 2.5 s from the stall make 2.6 s: two whole seconds are used
    // up and 0.6 stays for the next step.
    EXPECT_NEAR(warning->_intervalTimer, 0.6, 1e-9) << "two steps run, the rest carried over";
}

TEST_F(FrontDoorTest, TitleReadsItsFileAndAcceptsAfterTheIntroOnTheSecondPress) {
    start(hx::make<states::TitleState>());
    auto* title = current<states::TitleState>();
    EXPECT_EQ(title->logoBl, nullptr) << "the first visit waits a second";
    seconds(1.1);
    ASSERT_NE(title->logoBl, nullptr);
    EXPECT_EQ(title->logoBl->x, 10);
    EXPECT_EQ(title->logoBl->y, 0);
    EXPECT_EQ(title->logoBl->scale->x, 0.8);
    // The whole logo shows: the scaled frame, drawn where its hitbox is, lies inside the screen.
    flixel::FlxSprite& logo = *title->logoBl;
    EXPECT_LE(logo.x + logo.get_width(), FlxG::width);
    EXPECT_LE(logo.y + logo.get_height(), FlxG::height);
    EXPECT_EQ(title->gfDance->x, 600);
    EXPECT_EQ(title->gfDance->y, 20);
    EXPECT_EQ(title->titleText->x, 100);
    EXPECT_EQ(title->titleText->y, 576);
    EXPECT_EQ(backend::Conductor::bpm, 102);
    EXPECT_TRUE(states::TitleState::initialized);

    // Puts the title back into its intro, so that the first press has something to end.
    title->skippedIntro = false;
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(title->skippedIntro);
    EXPECT_FALSE(title->transitioning) << "the first press only ends the intro";
    press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(title->transitioning);
    EXPECT_TRUE(states::TitleState::closedState);
    // 1.5 s is past the 1 s wait but inside the 0.6 s fade, so the title is still current; at 1.8
    // s both are over.
    seconds(1.5);
    EXPECT_NE(current<states::TitleState>(), nullptr);
    seconds(0.3);
    EXPECT_NE(current<states::MainQUIB>(), nullptr) << "1 s, then the 0.6 s fade";
}

TEST_F(FrontDoorTest, TitleFileWithoutTempoOrFieldsFiresNoBeatAndReadsZeroes) {
    // The comment and the trailing comma are not standard JSON, so this also checks that the
    // reader puts up with them.
    write("mods/images/gfDanceTitle.json", R"({"titlex": true, /* lenient */ "gfx": 1.5,})");
    start(hx::make<states::TitleState>());
    auto* title = current<states::TitleState>();
    seconds(1.1);
    // true counts as 1, and the logo sits 40 to the left of the value in the file: 1 - 40 = -39.
    // The missing height reads as 0 and ends up at -50, while gfx is used unchanged.
    EXPECT_EQ(title->logoBl->x, 1 - 40);
    EXPECT_EQ(title->logoBl->y, -50);
    EXPECT_EQ(title->gfDance->x, 1.5);
    EXPECT_EQ(backend::Conductor::bpm, 0);
    // A tempo of 0 gives no length for a beat. Three seconds later both counters must still be 0
    // and the intro must not have been skipped.
    seconds(3);
    EXPECT_EQ(title->sickBeats, 0);
    EXPECT_EQ(title->curBeat, 0);
    EXPECT_FALSE(title->skippedIntro);
}

TEST_F(FrontDoorTest, MainMenuButtonsAreDrawnSmallerButReactOverTheirWholeFrame) {
    start(hx::make<states::MainQUIB>());
    settle();
    auto* menu = current<states::MainQUIB>();
    flixel::FlxSprite& freeplay = *menu->menuItems->memberAt(0);
    EXPECT_EQ(freeplay.x, 0);
    EXPECT_EQ(freeplay.y, 65);
    EXPECT_EQ(menu->menuItems->memberAt(1)->x, 455);
    EXPECT_EQ(menu->menuItems->memberAt(1)->y, 455);
    EXPECT_EQ(menu->menuItems->memberAt(2)->x, 840);
    EXPECT_EQ(menu->evilTV->x, 465);
    EXPECT_EQ(menu->evilTV->y, 91);
    EXPECT_EQ(static_cast<int>(freeplay.scale->x * freeplay.frameWidth), static_cast<int>(freeplay.frameWidth * 0.7));
    // The picture is drawn at 0.7 of the frame, but the width used for the pointer is not reduced
    // with it.
    EXPECT_EQ(freeplay.get_width(), freeplay.frameWidth) << "the hit box keeps the full frame";

    // The button starts at (0, 65), so this point is 3 pixels inside its corner and tests the full
    // hit box rather than the smaller picture.
    moveMouse(3, 68);
    EXPECT_EQ(freeplay.alpha, 0.5);
    moveMouse(640, 700);
    EXPECT_EQ(freeplay.alpha, 1);

    // Locked until the logo song has a score.
    click(100, 200);
    // An unlocked button would have begun to leave after 2.5 s and would have hidden the pointer
    // at the click; neither has happened here.
    seconds(3.2);
    EXPECT_EQ(current<states::MainQUIB>(), menu);
    EXPECT_TRUE(FlxG::mouse->visible);
}

TEST_F(FrontDoorTest, MainMenuButtonLeavesTwoAndAHalfSecondsAfterTheClick) {
    // A score of 1 on the logo song is enough to unlock the button.
    storeScore("gorblefake", 1);
    start(hx::make<states::MainQUIB>());
    settle();
    click(100, 200);
    EXPECT_FALSE(FlxG::mouse->visible);
    // At 2.4 s no sub-state is open and at 2.6 s the fade has begun, which places the start of the
    // switch at about 2.5 s. The last second leaves room for the fade itself.
    seconds(2.4);
    auto* menu = current<states::MainQUIB>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->get_subState(), nullptr);
    seconds(0.2);
    EXPECT_NE(menu->get_subState(), nullptr) << "the fading switch has begun";
    seconds(1);
    EXPECT_NE(current<states::FreeplayState>(), nullptr);
}

TEST_F(FrontDoorTest, SettingsLeadsToTheOptionsWhichLeadBack) {
    // Set to true beforehand, so that false later shows the menu cleared it; otherwise the default
    // could pass for it.
    options::OptionsState::onPlayState = true;
    start(hx::make<states::MainQUIB>());
    settle();
    click(900, 200);
    seconds(3.5);
    ASSERT_NE(current<options::OptionsState>(), nullptr);
    EXPECT_FALSE(options::OptionsState::onPlayState);
    settle();
    press(SDL_SCANCODE_ESCAPE);
    seconds(1);
    EXPECT_NE(current<states::MainQUIB>(), nullptr);
}

TEST_F(FrontDoorTest, LogoStartsTheLogoSongSevenSecondsAfterTheClick) {
    start(hx::make<states::MainQUIB>());
    settle();
    click(560, 150);
    // 6.8 s and then 0.3 more bracket the seven-second mark.
    seconds(6.8);
    EXPECT_NE(current<states::MainQUIB>(), nullptr);
    seconds(0.3);
    EXPECT_EQ(current<states::MainQUIB>(), nullptr);
    ASSERT_NE(states::PlayState::SONG, nullptr);
    EXPECT_TRUE(states::PlayState::gorblefakeStart);
    EXPECT_FALSE(states::PlayState::isStoryMode);
}

TEST_F(FrontDoorTest, MissingLogoChartIsShownAndTheMenuGivenBack) {
    // This is valid JSON but a list, so it parses and still cannot serve as a chart.
    write("mods/data/gorblefake/gorblefake.json", "[]");
    start(hx::make<states::MainQUIB>());
    settle();
    auto* menu = current<states::MainQUIB>();
    click(560, 150);
    seconds(7.2);
    // The same object must still be running: the menu is handed back as it was, not built again,
    // so pointer and zoom have to be restored by hand.
    ASSERT_EQ(current<states::MainQUIB>(), menu);
    EXPECT_TRUE(menu->errorNotice->visible);
    EXPECT_TRUE(FlxG::mouse->visible);
    EXPECT_EQ(FlxG::camera->zoom, flixel::FlxCamera::defaultZoom);
}

TEST_F(FrontDoorTest, CreditsFillsTheHeightAndLeavesOnceOnBack) {
    start(hx::make<states::CreditsState>());
    auto* credits = current<states::CreditsState>();
    // The height is still that of the unscaled picture, so it has to be multiplied by the scale to
    // get what is shown.
    EXPECT_NEAR(credits->bg->get_height() * credits->bg->scale->y, 725, 1) ;
    press(SDL_SCANCODE_ESCAPE);
    // The second press must not start the exit again. The credits are still there 1.3 s later and
    // gone 0.2 s after that.
    press(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(credits->stop);
    seconds(1.3);
    EXPECT_EQ(current<states::CreditsState>(), credits);
    seconds(0.2);
    EXPECT_NE(current<states::MainQUIB>(), nullptr);
}

TEST_F(FrontDoorTest, ThankYouScreenOpensFreePlayOnItsFirstAccept) {
    start(hx::make<states::Thx>());
    press(SDL_SCANCODE_RETURN);
    EXPECT_NE(current<states::Thx>(), nullptr) << "not during the fade-in";
    // The same key works after the fade-in has closed, so the refusal above came from the timing
    // and not from the key.
    settle();
    press(SDL_SCANCODE_RETURN);
    frames(1);
    EXPECT_NE(current<states::FreeplayState>(), nullptr);
}

} // namespace
