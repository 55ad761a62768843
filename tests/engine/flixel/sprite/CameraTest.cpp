/*
 * Checks how cameras follow, stay in bounds, run their effects and reach the screen. The follow
 * and effect tests step free-standing cameras of 160 × 120 with update and read scroll or
 * flashSprite. The scene tests let sprites queue quads on cameras, render them and read pixels
 * back, watching whether a view needed its own render target. The list tests use the global
 * FlxG::cameras, so they reset it to leave one plain camera for whatever runs next.
 */
#include "SpriteScene.hpp"

#include "flixel/FlxObject.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "hx/Reflect.hpp"

#include <cmath>

using namespace flixel;
using namespace sprite_tests;

namespace {

using CameraScene = SpriteScene;

// Lock-on puts the target's centre in the middle of the view: 500 + 5 - 80 = 425 across and 300 +
// 5 - 60 = 245 down. A lerp of 1 gets there in one update.
TEST(CameraFollow, LockOnCentresTheTargetAndTheLerpIgnoresFrameLength) {
    auto target = hx::make<FlxObject>(500, 300, 10, 10);
    FlxCamera snap(0, 0, 160, 120);
    snap.follow(target, FlxCameraFollowStyle::LOCKON, 1);
    snap.update(1 / 60.0);
    EXPECT_DOUBLE_EQ(snap.scroll->x, 505 - 80);
    EXPECT_DOUBLE_EQ(snap.scroll->y, 305 - 60);

    // Six steps of 1/60 s and 24 steps of 1/240 s both make 0.1 s. The same scroll after both
    // means that the lerp is scaled by elapsed time, not applied as a fixed share per update. The
    // two bounds below show that the camera is still on its way and has not simply jumped to 425.
    FlxCamera coarse(0, 0, 160, 120), fine(0, 0, 160, 120);
    coarse.follow(target, FlxCameraFollowStyle::LOCKON, 0.2);
    fine.follow(target, FlxCameraFollowStyle::LOCKON, 0.2);
    for (int i = 0; i < 6; ++i) coarse.update(1 / 60.0);
    for (int i = 0; i < 24; ++i) fine.update(1 / 240.0);
    EXPECT_NEAR(coarse.scroll->x, fine.scroll->x, 1e-9);
    EXPECT_GT(coarse.scroll->x, 0);
    EXPECT_LT(coarse.scroll->x, 425);

    FlxCamera snapped(0, 0, 160, 120);
    snapped.follow(target, FlxCameraFollowStyle::LOCKON, 0);
    snapped.update(1 / 60.0);
    EXPECT_DOUBLE_EQ(snapped.scroll->x, 0) << "a lerp of 0 leaves the scroll";
    // Snapping ignores the lerp, so it works even where following stands still.
    snapped.snapToTarget();
    EXPECT_DOUBLE_EQ(snapped.scroll->x, 425);
}

// Scroll moves in whole views of 160 px. At x = 170 the walker is beyond the first view, so scroll
// becomes 160. At x = 140 its right side is at 150, left of 160, and the view steps back to 0.
TEST(CameraFollow, ScreenByScreenStepsAWholeViewAndLeadLooksAhead) {
    auto walker = hx::make<FlxSprite>(170, 10);
    walker->makeGraphic(10, 10);
    FlxCamera screens(0, 0, 160, 120);
    screens.follow(walker, FlxCameraFollowStyle::SCREEN_BY_SCREEN, 1);
    screens.update(0.1);
    EXPECT_DOUBLE_EQ(screens.scroll->x, 160);
    EXPECT_DOUBLE_EQ(screens.scroll->y, 0);
    walker->x = 140;
    screens.update(0.1);
    EXPECT_DOUBLE_EQ(screens.scroll->x, 0) << "its right side left the view's left edge";

    FlxCamera leading(0, 0, 160, 120);
    leading.follow(walker, FlxCameraFollowStyle::LOCKON, 1);
    leading.followLead->set(2, 0);
    leading.update(0.1);
    // Taken as a baseline, so that only the change made by the next update is compared.
    const double still = leading.scroll->x;
    walker->x += 5;
    leading.update(0.1);
    // The camera moves by the walker's 5 px plus a lead of 2 × 5, 15 in all. The lead comes from
    // the distance moved since the last update and is not divided by the 0.1 s.
    EXPECT_DOUBLE_EQ(leading.scroll->x, still + 5 + 2 * 5);
}

// The target's centre at 1005 is far outside the bounds, so the limits decide: 200 - 160 = 40 and
// 150 - 120 = 30.
TEST(CameraFollow, ScrollBoundsHoldTheViewAtAnyZoom) {
    auto target = hx::make<FlxObject>(1000, 1000, 10, 10);
    FlxCamera camera(0, 0, 160, 120);
    camera.setScrollBounds(0, 200, 0, 150);
    camera.follow(target);
    camera.update(0.1);
    EXPECT_DOUBLE_EQ(camera.scroll->x, 40);
    EXPECT_DOUBLE_EQ(camera.scroll->y, 30);
    // At zoom 2 the visible part is 80 px wide and centred, leaving 40 px hidden on each side.
    // Scroll may therefore reach 200 - 160 + 40 = 80, where the visible right edge is exactly 200.
    camera.set_zoom(2);
    camera.update(0.1);
    EXPECT_DOUBLE_EQ(camera.scroll->x, 80) << "the view is half as wide, so it may go further";
    EXPECT_DOUBLE_EQ(camera.get_viewRight(), 200);
}

TEST(CameraEffects, FadeCompletesOnceAndAnUnforcedFadeWaitsForIt) {
    FlxCamera camera(0, 0, 160, 120);
    int done = 0;
    camera.fade(FlxColor::RED, 0.5, false, [&] { ++done; });
    camera.update(0.25);
    // With the last argument false, this request is dropped while the red fade runs. Had it
    // replaced that fade, the red fade's callback would be lost and done would stay 0.
    camera.fade(FlxColor::BLUE, 0.1, false, nullptr, false);
    camera.update(0.3);
    EXPECT_EQ(done, 1);
    for (int i = 0; i < 5; ++i) camera.update(0.1);
    EXPECT_EQ(done, 1) << "the callback fires exactly once";

    int second = 0;
    camera.fade(FlxColor::BLUE, 0.1, true, [&] { ++second; }, false);
    camera.update(0.2);
    EXPECT_EQ(second, 1) << "a finished fade may be replaced";
}

// The intensity is a share of the camera's size: 0.05 × 160 allows at most 8 px to either side.
// The offset is added to the resting x of 10.
TEST(CameraEffects, ShakeMovesTheViewWithinItsIntensityThenStops) {
    FlxCamera camera(10, 0, 160, 120);
    int done = 0;
    camera.shake(0.05, 0.5, [&] { ++done; });
    double furthest = 0;
    for (int i = 0; i < 4; ++i) {
        camera.update(0.1);
        furthest = std::max(furthest, std::fabs(camera.flashSprite->x - 10));
        EXPECT_LE(std::fabs(camera.flashSprite->x - 10), 0.05 * 160 + 1e-9);
    }
    EXPECT_GT(furthest, 0);
    // The total is now 0.6 s, past the 0.5 s asked for. The end must put the sprite back to
    // exactly 10, not leave the last offset in place.
    camera.update(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_DOUBLE_EQ(camera.flashSprite->x, 10);

    camera.shake(0, 1);
    camera.update(0.1);
    EXPECT_DOUBLE_EQ(camera.flashSprite->x, 10) << "no intensity, no visible shake";
}

// Halfway through its second the white flash is half opaque, which over black gives 0x80 in each
// channel.
TEST_F(CameraScene, FlashAndFadeOverlayTheView) {
    FlxCamera& camera = *FlxG::camera;
    camera.flash(FlxColor::WHITE, 1);
    camera.update(0.5);
    drawFrame({});
    EXPECT_TRUE(near(pixel(10, 10), 0xFF808080));
    // Ends the half-run flash, so that only the fade lies over the view in the second picture.
    camera.stopFX();
    camera.fade(FlxColor::BLUE, 0.2);
    camera.update(0.5);
    drawFrame({});
    EXPECT_TRUE(near(pixel(150, 110), 0xFF0000FF)) << "a finished fade out stays";
}

// A plain view draws straight to the screen. Alpha, active filters and an angle each need the
// finished view as one picture, so they go through a target of the camera's own, and the flag has
// to fall back once the reason is gone.
TEST_F(CameraScene, OnlyAViewThatNeedsItGetsARenderTarget) {
    auto sprite = hx::make<FlxSprite>(0, 0);
    sprite->makeGraphic(40, 40, 0xFFFF0000);
    FlxCamera& camera = *FlxG::camera;
    drawFrame({sprite.get()});
    EXPECT_FALSE(camera.get_usedRenderTarget());
    EXPECT_TRUE(near(pixel(10, 10), 0xFFFF0000));

    camera.set_alpha(0.5);
    drawFrame({sprite.get()});
    EXPECT_TRUE(camera.get_usedRenderTarget());
    EXPECT_TRUE(near(pixel(10, 10), 0xFF800000));

    camera.set_alpha(1);
    camera.filters = hx::make<hx::Array>();
    camera.filters->push(hx::Dynamic(hx::make<hx::Object>()));
    drawFrame({sprite.get()});
    EXPECT_TRUE(camera.get_usedRenderTarget()) << "filters draw through the camera's own target";
    camera.filtersEnabled = false;
    drawFrame({sprite.get()});
    EXPECT_FALSE(camera.get_usedRenderTarget());

    // A half turn maps (150, 110) to about (10, 10), inside the red 40 × 40 square, and maps (10,
    // 10) to the empty far corner.
    camera.set_angle(180); // the whole view turned about its centre
    drawFrame({sprite.get()});
    EXPECT_TRUE(camera.get_usedRenderTarget());
    EXPECT_TRUE(near(pixel(150, 110), 0xFFFF0000));
    EXPECT_TRUE(near(pixel(10, 10), 0xFF000000));
}

// The sprite covers 10–20 on both axes. Moved by (20, 10) it covers 30–40 across and 20–30 down;
// doubled it covers 20–40. The second probe lies 10 px further right, times the scale, and must be
// outside.
TEST_F(CameraScene, AViewDrawnPlacedOrFadedByItsParentCarriesItsQuads) {
    auto sprite = hx::make<FlxSprite>(10, 10);
    sprite->makeGraphic(10, 10, 0xFFFF0000);
    struct Case {
        const char* name;
        openfl::Matrix place;
        double alpha;
        int x, y;
        uint32_t expected;
    } cases[] = {
        {"as it is", openfl::Matrix(), 1, 15, 15, 0xFFFF0000},
        {"moved", openfl::Matrix(1, 0, 0, 1, 20, 10), 1, 35, 25, 0xFFFF0000},
        {"scaled", openfl::Matrix(2, 0, 0, 2), 1, 35, 35, 0xFFFF0000},
        {"half faded", openfl::Matrix(), 0.5, 15, 15, 0xFF800000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The steps of a frame are written out because the root has to be rendered with the case's
        // own matrix and alpha. Quads are queued between lock and render, and the target is
        // cleared so that no earlier case shows through.
        FlxG::cameras->lock();
        sprite->draw();
        FlxG::cameras->render();
        renderer->bindTarget(target.get());
        renderer->clear(0xFF000000);
        root->render(*renderer, c.place, c.alpha);
        renderer->flush();
        FlxG::cameras->unlock();
        EXPECT_TRUE(near(pixel(c.x, c.y), c.expected));
        EXPECT_TRUE(near(pixel(c.x + 10 * static_cast<int>(c.place.a), c.y), 0xFF000000)) << "past the sprite";
    }
}

TEST_F(CameraScene, TwoCamerasOneZoomedFollowingAndShakingOneFading) {
    FlxCamera& game = *FlxG::camera;
    auto hud = hx::make<FlxCamera>();
    hud->bgColor = 0; // a transparent overlay
    // False keeps the HUD out of the default cameras, so the player, which names no camera, is
    // drawn by the game camera alone.
    FlxG::cameras->add(hud, false);

    auto player = hx::make<FlxSprite>(300, 200);
    player->makeGraphic(10, 10, 0xFFFF0000);
    auto badge = hx::make<FlxSprite>(0, 0);
    badge->makeGraphic(10, 10, 0xFF00FF00);
    auto onHud = hx::make<hx::Array>();
    onHud->push(hx::Dynamic(hud));
    badge->set_cameras(onHud);

    game.set_zoom(2);
    game.follow(player, FlxCameraFollowStyle::LOCKON, 1);
    game.shake(0.005, 10);
    hud->fade(FlxColor::BLUE, 1);
    // Updates both cameras at once: the game camera reaches the player with its lerp of 1, and the
    // one-second fade gets to half. Red under half blue is 0xFF800080.
    FlxG::cameras->update(0.5);
    drawFrame({player.get(), badge.get()});

    // The player sits in the middle of the zoomed view (20 × 20 about (80, 60)), under the
    // half-done blue fade of the HUD.
    EXPECT_TRUE(near(pixel(80, 60), 0xFF800080, 4));
    // The doubled player ends 10 px from the centre, and 13 leaves room for the small shake.
    EXPECT_TRUE(near(pixel(80 + 13, 60), 0xFF000080, 4)) << "outside the zoomed player";
    // The badge is only on the HUD, the player only on the game camera.
    EXPECT_TRUE(near(pixel(5, 5), 0xFF008080, 4));
    EXPECT_EQ(hud->queuedQuads(), 2u); // the badge and the fade
    EXPECT_EQ(game.queuedQuads(), 1u);
    EXPECT_FALSE(hud->get_usedRenderTarget());
}

// A camera can be drawn to without being in the global list. Its quads must still be dropped for
// each new frame: after three frames there is 1, not 3, and a frame that draws nothing on it
// leaves 0.
TEST_F(CameraScene, ACameraOutsideTheListKeepsOnlyThisFramesQuads) {
    auto loose = hx::make<FlxCamera>();
    auto sprite = hx::make<FlxSprite>();
    sprite->makeGraphic(10, 10);
    sprite->set_camera(loose);
    for (int frame = 0; frame < 3; ++frame) drawFrame({sprite.get()});
    EXPECT_EQ(loose->queuedQuads(), 1u);
    drawFrame({});
    EXPECT_EQ(loose->queuedQuads(), 0u);
}

TEST(CameraList, DefaultsListAndBackgroundColour) {
    FlxG::cameras->reset();
    ASSERT_TRUE(FlxG::camera);
    EXPECT_EQ(FlxG::cameras->list->get_length(), 1);
    // Both names refer to the same list object, so a change to the defaults reaches basics without
    // cameras of their own.
    EXPECT_EQ(FlxBasic::defaultCameras, FlxG::cameras->defaults);

    auto hud = hx::make<FlxCamera>();
    FlxG::cameras->add(hud, false);
    EXPECT_EQ(FlxG::cameras->list->get_length(), 2);
    EXPECT_EQ(FlxG::cameras->defaults->get_length(), 1);
    FlxG::cameras->setDefaultDrawTarget(hud, true);
    EXPECT_EQ(FlxG::cameras->defaults->get(1).asObject(), hud.get()) << "defaults keep the list's order";

    FlxG::cameras->set_bgColor(0xFF808080);
    EXPECT_EQ(static_cast<uint32_t>(hud->bgColor), 0xFF808080u);
    EXPECT_EQ(static_cast<uint32_t>(FlxCamera().bgColor), 0xFF808080u) << "new cameras take the main camera's";

    // The old cameras are destroyed, which clears exists, while the new main camera takes over the
    // old background.
    FlxG::cameras->reset();
    EXPECT_EQ(static_cast<uint32_t>(FlxG::camera->bgColor), 0xFF808080u) << "a reset keeps the background";
    EXPECT_FALSE(hud->exists);
    hud = hx::make<FlxCamera>();
    FlxG::cameras->add(hud);
    FlxG::cameras->remove(hud);
    EXPECT_FALSE(hud->exists);
    EXPECT_EQ(FlxG::cameras->defaults->get_length(), 1);

    hx::Dynamic camera(FlxG::camera);
    hx::Reflect::setProperty(camera, "x", hx::Dynamic(30.0));
    EXPECT_DOUBLE_EQ(FlxG::camera->flashSprite->x, 30) << "property writes run the setter";
    // The setter clamps the lerp to its upper limit of 1.
    hx::Reflect::setProperty(camera, "followLerp", hx::Dynamic(5.0));
    EXPECT_DOUBLE_EQ(FlxG::camera->followLerp, 1);
    // Since a reset keeps the background colour, black is put back first; otherwise the grey would
    // carry over into later tests.
    FlxG::cameras->set_bgColor(0xFF000000);
    FlxG::cameras->reset();
}

} // namespace

// What held the cameras' sprites may go before the cameras do: it is not touched again.
TEST(CameraList, AHolderThatGoesFirstIsForgotten) {
    FlxG::cameras->reset();
    {
        // The holder dies at the end of this block while the cameras live on, so their sprites
        // must be left without a parent rather than with a dangling one.
        auto holder = hx::make<openfl::Sprite>();
        FlxG::cameras->attach(holder.get());
        EXPECT_EQ(FlxG::camera->flashSprite->get_parent(), holder.get());
    }
    EXPECT_EQ(FlxG::camera->flashSprite->get_parent(), nullptr);
    auto next = hx::make<openfl::Sprite>();
    FlxG::cameras->attach(next.get());
    EXPECT_EQ(FlxG::camera->flashSprite->get_parent(), next.get());
    // A camera added after attach goes into the current holder as well.
    auto hud = hx::make<FlxCamera>();
    FlxG::cameras->add(hud);
    EXPECT_EQ(hud->flashSprite->get_parent(), next.get());
    // Detaches the cameras' sprites while the second holder is still alive.
    FlxG::cameras->attach(nullptr);
    EXPECT_EQ(hud->flashSprite->get_parent(), nullptr);
    FlxG::cameras->reset();
}
