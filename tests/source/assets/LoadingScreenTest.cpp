// The loading screen waits for its minimum time and its loads, and never for ever, then fades
// out to its target.
#include "AssetTree.hpp"

#include "backend/CustomFadeTransition.hpp"
#include "states/LoadingState.hpp"
#include "states/PlayState.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <gtest/gtest.h>

using states::LoadingState;
using testing_engine::SceneHarness;

namespace {

constexpr const char* OGG = "assets/shared/sounds/Metronome_Tick.ogg";

struct ScreenCase {
    const char* name;
    bool song;
    const char* directory;
    int counted;
};

TEST(LoadingScreen, SwitchesOnceTheIntroTimeHasPassed) {
    const ScreenCase cases[] = {
        {"no chart", false, "shared", 1},
        {"song with voices", true, "", 3},
        // No level library exists: its step fails with a trace line, and the screen moves on.
        {"level folder", false, "week2", 2},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        assets_test::AssetTree tree;
        tree.copy("tests/fixtures/engine/quad.png", "assets/shared/images/torvel.png");
        tree.copy(OGG, "assets/songs/my-song/Inst.ogg");
        tree.copy(OGG, "assets/songs/my-song/Voices.ogg");
        if (c.song) {
            auto chart = hx::make<hx::Anon>();
            chart->set("song", "My Song");
            chart->set("needsVoices", true);
            states::PlayState::SONG = chart;
        }
        auto target = hx::make<flixel::FlxState>();
        auto screen = hx::make<LoadingState>(target, false, c.directory);
        SceneHarness scene(screen);
        scene.run(1);
        ASSERT_TRUE(screen->callbacks);
        EXPECT_EQ(screen->callbacks->length, c.counted);
        scene.run(80);
        EXPECT_EQ(scene.state(), screen.get());
        // Loaded: the screen leaves through the fade of every screen change (0.6 s).
        scene.run(20);
        EXPECT_EQ(scene.state(), screen.get());
        auto* fade = dynamic_cast<backend::CustomFadeTransition*>(screen->get_subState().get());
        ASSERT_TRUE(fade);
        EXPECT_FALSE(fade->isTransIn);
        scene.run(40);
        EXPECT_EQ(scene.state(), target.get());
        EXPECT_FALSE(screen->callbacks); // dropped with the screen
    }
}

} // namespace
