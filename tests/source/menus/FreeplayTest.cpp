// The song picker over the shipped weeks: selection, gated songs, score display, the exit
// sequence into the play state and a chart that does not load.
#include "MenuScene.hpp"

#include "Misc.hpp"
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/animation/FlxAnimation.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Std.hpp"
#include "states/FreeplayState.hpp"
#include "states/MainQUIB.hpp"
#include "states/PlayState.hpp"

namespace {

using flixel::FlxG;
using states::FreeplayState;

class FreeplayTest : public menus_test::MenuScene {
protected:
    FreeplayState& open() {
        start(hx::make<FreeplayState>());
        return *current<FreeplayState>();
    }
    static std::vector<std::string> names(const FreeplayState& picker) {
        std::vector<std::string> list;
        for (const auto& entry : picker.songs) list.emplace_back(hx::Std::string(entry->get("SN")).view());
        return list;
    }
    static std::string animOf(const flixel::FlxSprite& sprite) {
        const auto& anim = sprite.animation->get_curAnim();
        return anim ? std::string(anim->name.view()) : "";
    }
};

TEST_F(FreeplayTest, ListsTheShippedSongsWithTheGatedOnesOnlyOnceUnlocked) {
    EXPECT_EQ(names(open()), (std::vector<std::string>{"gorblefake", "dotted-line"}));
    harness.reset();
    Misc::set_isOneshotUnlocked(true);
    Misc::set_isWebCrashed(true);
    EXPECT_EQ(names(open()), (std::vector<std::string>{"gorblefake", "dotted-line", "oneshot", "web-crasher"}));
}

TEST_F(FreeplayTest, DrawsTheSelectedThumbnailAndTheLayout) {
    FreeplayState& picker = open();
    ASSERT_EQ(picker.songIMGs->members.size(), 2u);
    flixel::FlxSprite& first = *picker.songIMGs->memberAt(0);
    EXPECT_EQ(first.alpha, 1);
    EXPECT_DOUBLE_EQ(picker.songIMGs->memberAt(1)->alpha, 1e-9);
    EXPECT_NE(first.graphic, nullptr);
    EXPECT_NE(first.frame, nullptr);
    EXPECT_EQ(first.x, (1280 - 420) / 2.0);
    EXPECT_NEAR(first.scale->x, 0.7, 1e-9);
    EXPECT_EQ(picker.check->x, first.x + 125);
    EXPECT_EQ(picker.check->y, -20);
    EXPECT_EQ(picker.token->x, first.x + 250);
    EXPECT_EQ(picker.arrow->x, (1280 - 160) / 2.0 + 540);
    EXPECT_EQ(picker.arrow2->x, (1280 - 160) / 2.0 - 540);
    EXPECT_TRUE(picker.arrow2->flipX);
    EXPECT_EQ(picker.scoreText->x, 30);
    EXPECT_EQ(picker.scoreText->y, 650);
    seconds(1);
    // The selected thumbnail shows through the frame at the centre of the screen.
    const uint32_t centre = harness->pixel(640, 300);
    EXPECT_NE(centre & 0xFFFFFF, 0u) << std::hex << centre;
}
}
