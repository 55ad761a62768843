// The real chain, headless, from Main's entry: splash, intro video, Setup, the boot warning,
// the title.
#include "StartupSandbox.hpp"
#include "tests/source/backend/SettingsSandbox.hpp"

#include "Main.hpp"
#include "backend/DiscordClient.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/system/FlxSplash.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "hx/Anon.hpp"
#include "openfl/Lib.hpp"
#include "states/BootFlashingState.hpp"
#include "states/TitleState.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

namespace {

using backend::ClientPrefs;
using flixel::FlxG;
using flixel::FlxKey;
using flixel::system::FlxSplash;

// Main on a stage of its own, stepped frame by frame with a fixed elapsed time.
class StartupChainTest : public startup_test::StartupSandbox {
protected:
    void start() {
        lime::Application& app = testing_engine::application();
        lime::Event stale;
        // Empties the event queue first, so that a key release left over from an earlier test does
        // not reach this game.
        while (app.events().poll(stale)) {
        }
        // The stage has to exist before Main::main puts the game on it. It takes the window's
        // current size.
        openfl::Lib::setStage(hx::make<openfl::Stage>(app.window().get_width(), app.window().get_height()));
        // A known starting value: the splash turns it off, and the test later expects true to be
        // back.
        FlxG::autoPause = true;
        Main::main();
    }
    void TearDown() override {
        backend::DiscordClient::shutdownClient();
        // The state is left while the game and its cameras still exist; the globals are cleared
        // after that. The game is null when a test stopped before start, hence the check.
        testing_engine::SceneHarness::leave(FlxG::game ? FlxG::game->get_state() : nullptr);
        // The boot warning turns it off; the default for whoever comes next.
        FlxG::autoPause = true;
        FlxG::cameras->attach(nullptr);
        // Listeners added during the run would otherwise still answer a resize in a later test.
        FlxG::signals->gameResized->removeAll();
        openfl::Lib::setStage(nullptr);
        FlxG::game = nullptr;
        Main::fpsVar = nullptr;
        FlxG::fixedTimestep = true;
        settings_test::clearSettingsHooks();
        StartupSandbox::TearDown();
    }

    // Writes one value through a save object of its own, then flushes and closes it, so that a
    // game started afterwards finds it in the same slot. Call it before start.
    static void storeSetting(const char* name, const hx::Dynamic& value) {
        auto slot = hx::make<flixel::FlxSave>();
        ASSERT_TRUE(slot->bind("vandro", "QUIB26/QUIB26"));
        slot->data->set(name, value);
        slot->flush();
        slot->destroy();
    }

private:
    // Declared ahead of runtimeDir_, which reads this folder's path when it is initialised;
    // members are built in the order of their declaration.
    files_test::TempFolder runtime_;
    files_test::ScopedEnv runtimeDir_{"XDG_RUNTIME_DIR", runtime_.path().c_str()}; // no Discord here
};

TEST_F(StartupChainTest, RunsFromTheSplashToTheBootWarningAndOnToTheTitle) {
    enter({"*"});
    // Stored as false so that the counter, visible by default, is seen to disappear once Setup has
    // loaded the settings.
    storeSetting("showFPS", false);
    start();
    auto* splash = dynamic_cast<FlxSplash*>(FlxG::game->get_state());
    ASSERT_NE(splash, nullptr);
    ASSERT_NE(Main::fpsVar, nullptr);
    EXPECT_TRUE(Main::fpsVar->visible) << "the defaults decide until Setup loads the settings";
    EXPECT_EQ(Main::fpsVar->get_parent(), FlxG::game->get_parent());
    EXPECT_FALSE(FlxG::autoPause);
    EXPECT_FALSE(FlxG::mouse->visible);

    // A press in the black second finds no video to skip.
    run(20);
    // 20 steps at 60 a second are a third of a second, well within the black second.
    press(FlxKey::SPACE);
    EXPECT_EQ(splash->video, nullptr);
    EXPECT_TRUE(isCurrent<FlxSplash>());

    ASSERT_TRUE(runUntil([&] { return splash->video != nullptr; }));
    press(FlxKey::ENTER);
    ASSERT_TRUE(runUntil([] { return isCurrent<states::BootFlashingState>(); }, 5));
    // What the splash changed is back; the cursor stays hidden.
    EXPECT_TRUE(FlxG::autoPause);
    EXPECT_FALSE(FlxG::mouse->visible);
    EXPECT_FALSE(FlxG::fixedTimestep);
    EXPECT_FALSE(Main::fpsVar->visible);
    EXPECT_TRUE(FlxG::save->data->get("weekCompleted").isNull());

    auto* warning = dynamic_cast<states::BootFlashingState*>(FlxG::game->get_state());
    // Allows 900 steps, 15 seconds of game time, for the warning to accept a choice; the key is
    // pressed after that.
    ASSERT_TRUE(runUntil([&] { return warning->allowedToSelect; }, 60 * 15));
    press(FlxKey::ENTER);
    EXPECT_TRUE(FlxG::save->data->get("shitCheck").asBool());
    ASSERT_TRUE(runUntil([] { return isCurrent<states::TitleState>(); }, 60 * 3));
    EXPECT_FALSE(Main::fpsVar->visible) << "back to the stored setting";

    // Once confirmed, a reset goes through Setup (no splash) straight to the title.
    FlxG::resetGame();
    // The reset takes effect in the next step. Without this step the old title state would still
    // be current and the check below would pass at once.
    run();
    EXPECT_TRUE(runUntil([] { return isCurrent<states::TitleState>(); }, 5));
}

TEST_F(StartupChainTest, AResizeDropsTheCachesOfTheGameAndOfFilteredCamerasOnly) {
    enter({"*"});
    storeSetting("shitCheck", true);
    start();
    ASSERT_TRUE(runUntil([] { return FlxG::camera != nullptr; }));
    auto filtered = hx::make<flixel::FlxCamera>();
    // An empty filter list is enough for a camera to count as filtered.
    filtered->setFilters(hx::make<hx::Array>());
    FlxG::cameras->add(filtered);
    for (openfl::DisplayObject* cached : {FlxG::camera->flashSprite.get(), filtered->flashSprite.get()})
        cached->cacheAsBitmap = true;
    FlxG::game->cacheAsBitmap = true;
    // The cached bitmaps come into being when a frame is drawn. The three checks that follow make
    // sure they exist, or finding them gone later would prove nothing.
    run();
    ASSERT_TRUE(FlxG::game->hasCache());
    ASSERT_TRUE(filtered->flashSprite->hasCache());
    ASSERT_TRUE(FlxG::camera->flashSprite->hasCache());

    // Dispatches the signal directly; the window itself keeps its size. The plain camera serves as
    // the contrast, as its cache has to survive.
    FlxG::signals->gameResized->dispatch(640, 360);
    EXPECT_FALSE(FlxG::game->hasCache());
    EXPECT_FALSE(filtered->flashSprite->hasCache());
    EXPECT_TRUE(FlxG::camera->flashSprite->hasCache());
}

} // namespace
