/*
 * Starts Setup in a sandboxed working folder and checks what it leaves behind: the picked mod
 * folder, the global frame and key settings, and the screen it leads on to. The folders and the
 * stored flag have to be in place before the harness is built, because building it runs Setup.
 */
#include "StartupSandbox.hpp"

#include "Setup.hpp"
#include "backend/Mods.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "hx/Anon.hpp"
#include "states/BootFlashingState.hpp"
#include "states/TitleState.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <filesystem>

namespace {

using flixel::FlxG;
using startup_test::StartupSandbox;

using SetupTest = StartupSandbox;

TEST_F(SetupTest, AModFolderAddedSinceTheLastRunIsListedBeforeTheTopModIsPicked) {
    enter({"fonts", "shared"});
    std::filesystem::create_directories(workPath() + "/mods/Fresh");
    testing_engine::SceneHarness scene(hx::classOf<::Setup>());
    EXPECT_EQ(backend::Mods::currentModDirectory, "Fresh");
    EXPECT_FALSE(FlxG::fixedTimestep);
    EXPECT_EQ(FlxG::game->focusLostFramerate, 60);
    ASSERT_EQ(FlxG::keys->preventDefaultKeys->items.size(), 1u);
    EXPECT_EQ(FlxG::keys->preventDefaultKeys->items[0].asInt(), flixel::FlxKey::TAB);
}

TEST_F(SetupTest, TheBootWarningShowsUntilItHasBeenConfirmedOnce) {
    struct Case {
        hx::Dynamic stored;
        bool title;
    };
    // A flag that is null and one stored as false both lead to the warning; a stored true leads to
    // the title.
    const Case cases[] = {{hx::Dynamic(), false}, {hx::Dynamic(false), false}, {hx::Dynamic(true), true}};
    enter({"fonts", "shared"});
    for (const Case& c : cases) {
        auto slot = hx::make<flixel::FlxSave>();
        ASSERT_TRUE(slot->bind("vandro", "QUIB26/QUIB26"));
        slot->data->set("shitCheck", c.stored);
        testing_engine::SceneHarness scene(hx::classOf<::Setup>());
        // Setup asks for the next screen, and this step lets the switch happen before the current
        // state is looked at.
        run();
        EXPECT_EQ(isCurrent<states::TitleState>(), c.title) << c.stored.toString().str();
        EXPECT_EQ(isCurrent<states::BootFlashingState>(), !c.title) << c.stored.toString().str();
    }
}

} // namespace
