// Cameras in the real game loop: a zoomed game camera following a moving player and shaking,
// under a HUD camera that fades to blue, read back from the window.
#include "../SceneHarness.hpp"
#include "SpriteScene.hpp"

#include "flixel/FlxSprite.hpp"
#include "flixel/math/FlxPoint.hpp"

using namespace flixel;
using namespace sprite_tests;

namespace {

class FollowState : public FlxState {
public:
    hx::Ref<FlxSprite> player;
    hx::Ref<FlxSprite> badge;
    hx::Ref<FlxCamera> hud;

    void create() override {
        FlxState::create();
        FlxG::camera->bgColor = 0xFF000000;
        player = hx::make<FlxSprite>(1000, 600);
        player->makeGraphic(20, 20, 0xFFFF0000);
        player->velocity->set(120, 0);
        add(player);

        hud = hx::make<FlxCamera>();
        hud->bgColor = 0;
        FlxG::cameras->add(hud, false);
        badge = hx::make<FlxSprite>(0, 0);
        badge->makeGraphic(16, 16, 0xFF00FF00);
        badge->set_camera(hud);
        add(badge);

        FlxG::camera->set_zoom(2);
        FlxG::camera->follow(player, FlxCameraFollowStyle::LOCKON, 1);
        FlxG::camera->shake(0.002, 10);
        hud->fade(FlxColor::BLUE, 1);
    }
};

TEST(CameraGameScene, ZoomedFollowerUnderAFadingHud) {
    auto state = hx::make<FollowState>();
    testing_engine::SceneHarness harness(state);
    harness.run(30, 1 / 60.0); // half a second
    const int cx = harness.width() / 2, cy = harness.height() / 2;

    EXPECT_NEAR(state->player->x, 1060, 1e-6) << "updated in every frame, the first included";
    // The player stays in the middle of the view, doubled (40 × 40), under half the fade.
    EXPECT_TRUE(near(harness.pixel(cx, cy), 0xFF800080, 4));
    EXPECT_TRUE(near(harness.pixel(cx + 16, cy + 16), 0xFF800080, 4));
    EXPECT_TRUE(near(harness.pixel(cx + 28, cy), 0xFF000080, 4));
    // The badge shows only on the HUD, at its own size.
    EXPECT_TRUE(near(harness.pixel(8, 8), 0xFF008080, 4));
    EXPECT_TRUE(near(harness.pixel(20, 8), 0xFF000080, 4));
    EXPECT_FALSE(FlxG::camera->get_usedRenderTarget());
    EXPECT_FALSE(state->hud->get_usedRenderTarget());
}

} // namespace
