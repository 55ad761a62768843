#include "StartupSandbox.hpp"

#include "Setup.hpp"
#include "flixel/input/keyboard/FlxKey.hpp"
#include "flixel/system/FlxSplash.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "states/BootFlashingState.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

namespace {

using flixel::FlxKey;
using flixel::system::FlxSplash;
using startup_test::StartupSandbox;
using testing_engine::SceneHarness;

// Counts how often the splash leads on.
class CountingSplash : public FlxSplash {
public:
    int completions = 0;
    void onComplete() override {
        ++completions;
        FlxSplash::onComplete();
    }
};

using FlxSplashTest = StartupSandbox;

TEST_F(FlxSplashTest, TheVideoEndingAndASkipInOneStepLeadOnOnce) {
    enter({"*"});
    auto splash = hx::make<CountingSplash>();
    SceneHarness scene(splash);
    ASSERT_TRUE(runUntil([&] { return splash->video != nullptr; }));
    // The video reports its end from the step's pre-update, before the splash sees the key.
    flixel::FlxG::signals->preUpdate->addOnce(hx::function([&](hx::Args) {
        splash->video->onEndReached->dispatch();
        return hx::Dynamic();
    }));
    press(FlxKey::ENTER);
    EXPECT_EQ(splash->completions, 1);
    EXPECT_TRUE(runUntil([&] { return isCurrent<states::BootFlashingState>(); }, 5));
}

TEST_F(FlxSplashTest, AVideoThatFailsToLoadGoesStraightOnToSetup) {
    enter({"fonts", "shared"}); // no videos
    SceneHarness scene(hx::classOf<::Setup>(), false);
    ASSERT_TRUE(isCurrent<FlxSplash>());
    // One black second, then the failed load leads on at once.
    run(58);
    EXPECT_TRUE(isCurrent<FlxSplash>());
    EXPECT_TRUE(runUntil([&] { return isCurrent<states::BootFlashingState>(); }, 10));
}

} // namespace
