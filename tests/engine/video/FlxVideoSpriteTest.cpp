// The video sprite: its graphic is the player's bitmap once the size is known, it follows the
// window focus, and nothing it leaves behind on the focus signals outlives it.
#include "hxvlc/flixel/FlxVideoSprite.hpp"

#include "Playback.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"

#include <gtest/gtest.h>

namespace {

using flixel::FlxG;
using hxvlc::FlxVideoSprite;
using hxvlc::Video;
using namespace video_tests;

// Drives the sprite in steps of 1/60 s until done holds; callers assert the result, so a wait that
// fails ends the test.
bool runSprite(FlxVideoSprite& sprite, const std::function<bool()>& done) {
    return runUntil([&] { sprite.update(1.0 / 60); }, done);
}

TEST(FlxVideoSprite, ShowsTheVideoAsItsGraphic) {
    auto sprite = hx::make<FlxVideoSprite>(10, 20);
    bool sized = false;
    sprite->bitmap->onFormatSetup->add(std::function<void()>([&] {
        // A failed ASSERT leaves only this lambda, but sized then stays false and the wait below
        // fails too.
        ASSERT_TRUE(sprite->graphic) << "the sprite's own listener runs first";
        EXPECT_EQ(sprite->frameWidth, 1280);
        // Height 0 keeps the proportions: 1280 scaled to 640 halves the frame, which gives the
        // height of 360 expected below.
        sprite->setGraphicSize(640, 0);
        sprite->updateHitbox();
        sized = true;
    }));
    ASSERT_TRUE(sprite->load(clip, {":no-audio"}));
    ASSERT_TRUE(sprite->play());
    ASSERT_TRUE(runSprite(*sprite, [&] { return sized; }));
    EXPECT_DOUBLE_EQ(sprite->get_width(), 640);
    EXPECT_DOUBLE_EQ(sprite->get_height(), 360);
    EXPECT_EQ(sprite->graphic->get_bitmap().get(), sprite->bitmap->bitmapData.get());
    // The size is known before a picture has been drawn, so lit pixels need a wait of their own.
    EXPECT_TRUE(runSprite(*sprite, [&] { return anyLitPixel(*sprite->graphic->get_bitmap()); }));
    sprite->destroy();
}

TEST(FlxVideoSprite, EndListenerMayDestroyTheSpriteAndLaterListenersStillRun) {
    auto sprite = hx::make<FlxVideoSprite>();
    bool laterRan = false;
    // Destroys the sprite and drops the test's reference while the signal is still calling its
    // listeners.
    sprite->bitmap->onEndReached->add(std::function<void()>([&] {
        sprite->destroy();
        sprite = nullptr;
    }));
    // This second reference keeps the player alive after the sprite is gone, so it can still be
    // asked to play.
    hx::Ref<Video> player = sprite->bitmap;
    player->onEndReached->add(std::function<void()>([&] { laterRan = true; }));
    ASSERT_TRUE(sprite->load(clip, {":no-audio"}));
    ASSERT_TRUE(sprite->play());
    ASSERT_TRUE(runSprite(*sprite, [&] { return player->get_length() > 0; }));
    // Jumps close to the end so that the wait does not last for the whole clip.
    player->set_time(player->get_length() - 200);
    // The sprite can vanish between two steps, so the reference is tested before each update;
    // runSprite would hold on to the destroyed object.
    ASSERT_TRUE(runUntil(
        [&] {
            if (sprite) sprite->update(1.0 / 60);
        },
        [&] { return laterRan; }));
    EXPECT_FALSE(sprite);
    EXPECT_FALSE(player->play()) << "released with the sprite";
}

TEST(FlxVideoSprite, FocusPausesAndResumesUntilDestroyed) {
    const bool autoPause = FlxG::autoPause;
    // Set before the load, because the focus listeners checked after it depend on this flag. It is
    // global, so the old value is put back at the end.
    FlxG::autoPause = true;
    auto& signals = *FlxG::signals;
    // Others may be listening already, so the final count is compared with this one and not with
    // zero.
    const int lostBefore = signals.focusLost->get_numListeners();

    auto sprite = hx::make<FlxVideoSprite>();
    int paused = 0;
    sprite->bitmap->onPaused->add(std::function<void()>([&] { ++paused; }));
    // The repeat option keeps the clip from ending during the waits on the playing state.
    ASSERT_TRUE(sprite->load(clip, {":no-audio", ":input-repeat=65535"}));
    EXPECT_TRUE(signals.focusLost->has(sprite.get(), &FlxVideoSprite::pause));
    EXPECT_TRUE(signals.focusGained->has(sprite.get(), &FlxVideoSprite::resume));
    ASSERT_TRUE(sprite->play());
    ASSERT_TRUE(runSprite(*sprite, [&] { return sprite->bitmap->get_isPlaying(); }));

    signals.focusLost->dispatch();
    // Pausing takes effect some time after the request, so the test updates until the player
    // reports it.
    ASSERT_TRUE(runSprite(*sprite, [&] { return paused == 1; }));
    EXPECT_FALSE(sprite->bitmap->get_isPlaying());
    signals.focusGained->dispatch();
    ASSERT_TRUE(runSprite(*sprite, [&] { return sprite->bitmap->get_isPlaying(); }));

    // The play state hands focus handling to the player itself.
    Video* player = sprite->bitmap.get();
    // These listeners are registered on the player, not the sprite, yet the sprite's destroy must
    // remove them as well.
    signals.focusLost->add(player, &Video::pause);
    signals.focusGained->add(player, &Video::resume);
    sprite->destroy();
    EXPECT_FALSE(signals.focusLost->has(sprite.get(), &FlxVideoSprite::pause));
    EXPECT_FALSE(signals.focusLost->has(player, &Video::pause));
    EXPECT_EQ(signals.focusLost->get_numListeners(), lostBefore);
    // With the listeners gone, neither signal may reach the released player.
    signals.focusLost->dispatch();
    signals.focusGained->dispatch();
    sprite->bitmap->pause(); // released: a no-op
    sprite->bitmap->resume();
    EXPECT_FALSE(sprite->bitmap->get_isPlaying());
    FlxG::autoPause = autoPause;
}

TEST(FlxVideoSprite, WithoutAutoPauseFocusIsLeftAlone) {
    const bool autoPause = FlxG::autoPause;
    FlxG::autoPause = false;
    auto sprite = hx::make<FlxVideoSprite>();
    ASSERT_TRUE(sprite->load(clip));
    EXPECT_FALSE(FlxG::signals->focusLost->has(sprite.get(), &FlxVideoSprite::pause));
    sprite->destroy();
    FlxG::autoPause = autoPause;
}

TEST(FlxVideoSprite, FailedLoadChangesNothing) {
    auto sprite = hx::make<FlxVideoSprite>();
    int errors = 0;
    sprite->bitmap->onEncounteredError->add(std::function<void()>([&] { ++errors; }));
    EXPECT_FALSE(sprite->load("assets/videos/none-such.mp4", {":no-audio"}));
    EXPECT_FALSE(FlxG::signals->focusLost->has(sprite.get(), &FlxVideoSprite::pause));
    EXPECT_FALSE(sprite->play());
    sprite->update(1.0 / 60);
    // One error covers the whole sequence: the failed load, the refused play and the update add up
    // to a single call.
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(sprite->graphic);
    sprite->destroy();
}

} // namespace
