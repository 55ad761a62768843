// The hand-over of the stage's asset folder, and the load counter of the loading screen.
#include "AssetTree.hpp"

#include "backend/Paths.hpp"
#include "backend/StageData.hpp"
#include "flixel/FlxState.hpp"
#include "states/LoadingState.hpp"
#include "states/MultiCallback.hpp"

#include <gtest/gtest.h>

using backend::Paths;
using backend::StageData;
using states::LoadingState;

namespace {

// The waiting name is used up by one hand-over: "Week2" becomes the lower-case level "week2", is
// logged in its own spelling and is then nulled. A second call finds no name waiting and goes back
// to "shared", so a stage's folder does not leak into the next state.
TEST(HandOver, TheStageFolderServesOneHandOver) {
    assets_test::AssetTree tree;
    auto target = hx::make<flixel::FlxState>();
    StageData::forceNextDirectory = "Week2";
    hx::Ref<flixel::FlxState> next;
    const std::string out = assets_test::stdoutOf([&] { next = LoadingState::getNextState(target, true); });
    EXPECT_EQ(next, target);
    EXPECT_EQ(Paths::currentLevel, "week2");
    EXPECT_TRUE(StageData::forceNextDirectory.isNull());
    EXPECT_NE(out.find("Setting asset folder to Week2"), std::string::npos);

    LoadingState::getNextState(target);
    EXPECT_EQ(Paths::currentLevel, "shared");

    // An empty name gives "shared" just as null does, yet the field must still come back as null,
    // not as the empty text it held.
    StageData::forceNextDirectory = "";
    LoadingState::getNextState(target);
    EXPECT_EQ(Paths::currentLevel, "shared");
    EXPECT_TRUE(StageData::forceNextDirectory.isNull());
}

// Ids are numbered from 0 in the order of add, so "b" becomes "1:b", while getFired lists them in
// the order they fired.
TEST(LoadCounter, CountsDistinctFiringsOnce) {
    int completions = 0;
    auto counter = hx::make<states::MultiCallback>([&] { ++completions; }, "loads");
    auto a = counter->add("a");
    auto b = counter->add("b");
    auto c = counter->add("c");
    EXPECT_EQ(counter->getUnfired().size(), 3u);
    b();
    // The repeat is logged but not counted: 3 added less 1 distinct firing leaves 2.
    const std::string again = assets_test::stdoutOf([&] { b(); });
    EXPECT_NE(again.find("loads: already fired 1:b"), std::string::npos);
    EXPECT_EQ(counter->numRemaining, 2);
    a();
    EXPECT_EQ(completions, 0);
    c();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(counter->getUnfired().empty());
    EXPECT_EQ(counter->getFired(), (std::vector<hx::String>{"1:b", "0:a", "2:c"}));
    // A late repeat, after the count reached 0, must not run the completion again.
    c();
    EXPECT_EQ(completions, 1);
}

// The log id is optional: without one a firing prints nothing, but is still recorded, under the
// name "untitled".
TEST(LoadCounter, SilentWithoutALogId) {
    auto counter = hx::make<states::MultiCallback>([] {});
    auto only = counter->add();
    EXPECT_EQ(assets_test::stdoutOf([&] { only(); }), "");
    EXPECT_EQ(counter->getFired(), (std::vector<hx::String>{"0:untitled"}));
}

} // namespace
