/*
 * Drives FlxG.sound through a running game: tests inject key and focus events into a scene, run
 * frames, then read the sounds, volume, save data or tray back. The front end is shared state, so
 * the base fixture resets it around each test, and the scene lives strictly between the two
 * resets. Tones are real files played in real time, so the test that waits for an ending polls
 * frame by frame instead of counting frames.
 */
#include "SoundTestFixture.hpp"

#include "../discord/ScopedEnv.hpp"
#include "../flixel/SceneHarness.hpp"
#include "../input/InputEvents.hpp"

#include "flixel/FlxState.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/ui/FlxSoundTray.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"

using flixel::FlxG;
using flixel::FlxSound;
using sound_test::SoundTest;
using testing_engine::SceneHarness;

namespace {

// The real loop: FlxG.sound runs from the game's own frame signals.
class SoundSceneTest : public SoundTest {
protected:
    // The reset comes first so that the scene starts on a clean front end; TearDown goes the other
    // way round, so no game is left running when the sounds are destroyed.
    void SetUp() override {
        SoundTest::SetUp();
        scene_ = std::make_unique<SceneHarness>(hx::make<flixel::FlxState>());
        scene_->run();
    }
    void TearDown() override {
        scene_.reset();
        SoundTest::TearDown();
    }

    // Game frames until `done`, at most a few seconds of real time.
    template <class Done> bool gameFrames(Done done) {
        // Here tone:: is the namespace, although the fixture also has a method tone(): lookup
        // before :: ignores functions.
        return tone::runUntil([this] { scene_->run(); }, done);
    }
    // Down and up each get a frame of their own, so pressing the same key again counts as a new
    // press. One call costs two frames.
    void press(SDL_Scancode key) {
        scene_->inject(input_test::keyDown(key));
        scene_->run();
        scene_->inject(input_test::keyUp(key));
        scene_->run();
    }

    std::unique_ptr<SceneHarness> scene_;
};

} // namespace

TEST_F(SoundSceneTest, TheGameLoopDeliversEndsAndTheClockNeverGoesBack) {
    int ended = 0;
    hx::Ref<FlxSound> s = FlxG::sound->play(path(tone(0.6)), 1, false, nullptr, true, [&] { ++ended; });
    double last = 0;
    int backwards = 0;
    // Time is sampled only while the sound plays, so whatever it reads after its end cannot count
    // as a step backwards.
    ASSERT_TRUE(gameFrames([&] {
        if (s->get_playing()) {
            const double now = s->get_time();
            backwards += now < last;
            last = now;
        }
        return ended > 0;
    }));
    EXPECT_EQ(backwards, 0);
    // Time is in milliseconds: the tone lasts 600, and passing 300 proves that the clock really
    // ran.
    EXPECT_GT(last, 300);
    EXPECT_FALSE(s->exists);
}

TEST_F(SoundSceneTest, PersistingSoundsAndTheMusicSurviveAStateSwitch) {
    FlxG::sound->playMusic(path(tone(3)));
    hx::Ref<FlxSound> kept = FlxG::sound->play(path(tone(3)));
    kept->persist = true;
    hx::Ref<FlxSound> dropped = FlxG::sound->play(path(tone(3)));
    // This one joins the list by hand instead of through play(), so both ways in are held to the
    // same rule.
    auto plain = hx::make<FlxSound>();
    plain->loadEmbedded(path(tone(3)));
    FlxG::sound->list->add(plain);
    plain->play();

    FlxG::switchState(hx::make<flixel::FlxState>());
    // switchState only requests the change; these frames carry it out.
    scene_->run(2);
    EXPECT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing());
    EXPECT_TRUE(kept->exists && kept->get_playing());
    EXPECT_FALSE(dropped->exists);
    EXPECT_FALSE(plain->exists);
    EXPECT_FALSE(plain->get_playing());
}

TEST_F(SoundSceneTest, VolumeHotKeysFollowTheirLists) {
    FlxG::sound->set_volume(0.5);
    press(SDL_SCANCODE_0);
    EXPECT_TRUE(FlxG::sound->get_muted());
    press(SDL_SCANCODE_0);
    EXPECT_FALSE(FlxG::sound->get_muted());
    // One press moves the volume by 0.1: 0.5 falls to 0.4, then two presses up give 0.6.
    press(SDL_SCANCODE_MINUS);
    EXPECT_DOUBLE_EQ(FlxG::sound->get_volume(), 0.4);
    press(SDL_SCANCODE_KP_PLUS);
    press(SDL_SCANCODE_KP_PLUS);
    EXPECT_DOUBLE_EQ(FlxG::sound->get_volume(), 0.6);
    // An empty list switches its key off.
    const hx::Ref<hx::Array> keys = FlxG::sound->volumeUpKeys;
    FlxG::sound->volumeUpKeys = hx::make<hx::Array>();
    press(SDL_SCANCODE_KP_PLUS);
    FlxG::sound->volumeUpKeys = keys;
    EXPECT_DOUBLE_EQ(FlxG::sound->get_volume(), 0.6);
}

TEST_F(SoundSceneTest, HotKeysKeepThePlayersChoiceInTheBoundSlot) {
    // Must come before bind(), so that the slot is written under the test's temporary directory
    // and not among the user's own saves.
    const ScopedEnv data("XDG_DATA_HOME", dir_.file("data").c_str());
    ASSERT_TRUE(FlxG::save->bind("sound", "kavro-tests"));
    FlxG::sound->set_volume(0.5);
    press(SDL_SCANCODE_MINUS);
    EXPECT_DOUBLE_EQ(FlxG::save->data->get("volume").asFloat(), 0.4);
    press(SDL_SCANCODE_0);
    EXPECT_TRUE(FlxG::save->data->get("mute").asBool());
    FlxG::save->destroy();
}

TEST_F(SoundSceneTest, AVolumeKeyShowsTheTrayForASecondThenItSlidesAway) {
    using flixel::FlxSoundTray;
    FlxG::sound->set_volume(0.5);
    press(SDL_SCANCODE_MINUS);
    const hx::Ref<FlxSoundTray> tray = FlxG::sound->soundTray;
    ASSERT_TRUE(tray);
    EXPECT_EQ(tray->get_parent(), &scene_->game());
    EXPECT_TRUE(tray->visible);
    EXPECT_EQ(tray->get_caption(), "VOLUME 40%");
    EXPECT_EQ(tray->get_litBars(), 4);
    // Bar 3 is lit, bar 4 is not: read where they are drawn, over the black test state.
    const int barY = static_cast<int>(tray->y) + FlxSoundTray::HEIGHT - 10;
    // Bars count from 0, so four lit bars are 0 to 3. Bar 3 is read 23 + 17 * 3 = 74 pixels from
    // the tray's left edge, bar 4 at 91. The mask keeps the lowest colour byte.
    auto bar = [&](int i) { return scene_->pixel(static_cast<int>(tray->x) + 23 + 17 * i, barY) & 0xFF; };
    EXPECT_GT(bar(3), 200u);
    EXPECT_LT(bar(4), 120u);

    press(SDL_SCANCODE_0);
    EXPECT_EQ(tray->get_caption(), "MUTED");
    EXPECT_EQ(tray->get_litBars(), 0);
    EXPECT_LT(bar(3), 120u);

    scene_->run(60);
    EXPECT_TRUE(tray->visible) << "still within its second";
    scene_->run(30);
    EXPECT_FALSE(tray->visible);
    EXPECT_FALSE(tray->active);
}

TEST_F(SoundSceneTest, FocusLossPausesAndFocusResumesWithAutoPause) {
    FlxG::sound->playMusic(path(tone(3)));
    hx::Ref<FlxSound> paused = FlxG::sound->play(path(tone(3)));
    paused->pause();
    scene_->inject(lime::EventType::FocusLost);
    scene_->run();
    EXPECT_FALSE(FlxG::sound->music->get_playing());
    scene_->inject(lime::EventType::FocusGained);
    scene_->run();
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    EXPECT_FALSE(paused->get_playing()); // paused before: stays paused

    // A global flag that the fixture's reset() does not set itself, so the test puts it back at
    // its end.
    FlxG::autoPause = false;
    scene_->inject(lime::EventType::FocusLost);
    scene_->run();
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    scene_->inject(lime::EventType::FocusGained);
    scene_->run();
    FlxG::autoPause = true;
}
