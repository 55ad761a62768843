/*
 * Drives the global FlxG::sound front end: the single music slot, managed sounds that are released
 * and used again, bulk pause and destroy, volume notifications, and access by name as scripts do
 * it. A call such as play or playMusic is followed by a look at the state it leaves in the music
 * slot, the managed list and the default groups. That state is shared through the global, so
 * anything a test hooks into it must not outlive the test.
 */
#include "SoundTestFixture.hpp"

#include "hx/Anon.hpp"
#include "hx/Reflect.hpp"
#include "hx/Type.hpp"
#include "openfl/media/Sound.hpp"

using flixel::FlxG;
using flixel::FlxSound;
using sound_test::SoundTest;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SoundFrontEndTest : public SoundTest {};

} // namespace

TEST_F(SoundFrontEndTest, PlayMusicReplacesTheMusic) {
    FlxG::sound->playMusic(path(tone(3)), 0.6, true);
    hx::Ref<FlxSound> first = FlxG::sound->music;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->get_playing());
    EXPECT_TRUE(first->get_looped());
    EXPECT_TRUE(first->persist);
    EXPECT_DOUBLE_EQ(first->get_volume(), 0.6);
    EXPECT_EQ(first->get_group().get(), FlxG::sound->defaultMusicGroup.get());
    // Holding this reference keeps the old Sound alive, so the new one cannot land at the same
    // address and make the later inequality fail by chance.
    const hx::Ref<openfl::Sound> firstSound = first->sound();
    // Moves the first track past 200 ms, so that a reading below 150 after the switch can only
    // mean a fresh start and not a position carried over.
    ASSERT_TRUE(frames([&] { return first->get_time() > 200; }));

    FlxG::sound->playMusic(path(tone(2)), 1, false);
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_NE(FlxG::sound->music->sound().get(), firstSound.get());
    EXPECT_NEAR(FlxG::sound->music->get_length(), 2000, 1);
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    EXPECT_FALSE(FlxG::sound->music->get_looped());
    EXPECT_LT(FlxG::sound->music->get_time(), 150); // from the start
    // One music: the group holds only the new one.
    EXPECT_EQ(FlxG::sound->defaultMusicGroup->members().size(), 1u);
}

TEST_F(SoundFrontEndTest, PlayedSoundsAreManagedAndReleasedAtTheirEnd) {
    int ended = 0;
    // The null group selects the default sounds group, and the true asks for release at the end.
    hx::Ref<FlxSound> s = FlxG::sound->play(path(tone(0.1)), 0.4, false, nullptr, true, [&] { ++ended; });
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->get_playing());
    EXPECT_DOUBLE_EQ(s->get_volume(), 0.4);
    EXPECT_EQ(s->get_group().get(), FlxG::sound->defaultSoundsGroup.get());
    EXPECT_EQ(FlxG::sound->list->get_length(), 1);
    ASSERT_TRUE(frames([&] { return ended > 0; }));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(s->exists);
    EXPECT_TRUE(FlxG::sound->defaultSoundsGroup->members().empty());
    // The released sound is what the next play uses.
    hx::Ref<FlxSound> next = FlxG::sound->play(path(tone(0.5)));
    // s still refers to the released object, so equal pointers mean real reuse and not a new
    // object at a freed address. The list therefore stays at one entry.
    EXPECT_EQ(next.get(), s.get());
    EXPECT_TRUE(next->exists);
    EXPECT_EQ(FlxG::sound->list->get_length(), 1);
}

TEST_F(SoundFrontEndTest, StoppingAPlayedSoundReleasesItWithoutItsCallback) {
    int ended = 0;
    hx::Ref<FlxSound> s = FlxG::sound->play(path(tone(0.2)), 1, false, nullptr, true, [&] { ++ended; });
    s->stop();
    EXPECT_FALSE(s->exists);
    // Outlasts the 0.2 s tone, so a callback still waiting for the natural end would have come by
    // now.
    framesFor(0.3);
    EXPECT_EQ(ended, 0);
}

TEST_F(SoundFrontEndTest, AMissingSoundPlaysNothingAndDoesNotFail) {
    hx::Ref<FlxSound> s = FlxG::sound->play(path(dir_.file("nowhere.ogg")));
    // A missing file still yields a sound object, so scripts may go on using the result, as
    // set_pan does below.
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->sound());
    EXPECT_FALSE(s->get_playing());
    s->set_pan(-0.3);
    FlxG::sound->playMusic(path(dir_.file("nowhere.ogg")));
    ASSERT_TRUE(FlxG::sound->music);
    EXPECT_FALSE(FlxG::sound->music->get_playing());
    EXPECT_EQ(FlxG::sound->music->get_length(), 0);
    // The soundless objects are still held by the front end, and a frame must get through with
    // them.
    frame();
}

TEST_F(SoundFrontEndTest, DestroyKeepsPersistingSoundsUnlessForced) {
    FlxG::sound->playMusic(path(tone(2)));
    hx::Ref<FlxSound> kept = FlxG::sound->load(path(tone(2)), 1, false, nullptr, false, true);
    // Set by hand here, while playMusic marks its own sound as persisting. That is why the music
    // and this sound outlive the plain destroy() and the played one does not.
    kept->persist = true;
    hx::Ref<FlxSound> dropped = FlxG::sound->play(path(tone(2)));
    FlxG::sound->destroy();
    EXPECT_TRUE(FlxG::sound->music && FlxG::sound->music->get_playing());
    EXPECT_TRUE(kept->exists && kept->get_playing());
    EXPECT_FALSE(dropped->exists);
    FlxG::sound->destroy(true);
    EXPECT_FALSE(FlxG::sound->music);
    EXPECT_FALSE(kept->exists);
}

TEST_F(SoundFrontEndTest, PauseAndResumeEverySound) {
    FlxG::sound->playMusic(path(tone(2)));
    hx::Ref<FlxSound> s = FlxG::sound->play(path(tone(2)));
    FlxG::sound->pause();
    EXPECT_FALSE(FlxG::sound->music->get_playing());
    EXPECT_FALSE(s->get_playing());
    FlxG::sound->resume();
    EXPECT_TRUE(FlxG::sound->music->get_playing());
    EXPECT_TRUE(s->get_playing());
}

TEST_F(SoundFrontEndTest, VolumeStepsAndMuteNotifyListeners) {
    std::vector<double> heard;
    auto listener = hx::function([&](hx::Args a) {
        heard.push_back(a[0].asFloat());
        return hx::Dynamic();
    });
    FlxG::sound->onVolumeChange->add(listener);
    FlxG::sound->set_volume(0.5);
    FlxG::sound->toggleMuted();
    FlxG::sound->changeVolume(0.1); // unmutes
    // Twenty steps of 0.1 from 0.6 go far below zero, so the volume must stop at 0. Reaching 0
    // this way must not count as muted.
    for (int i = 0; i < 20; ++i)
        FlxG::sound->changeVolume(-0.1);
    // The listener writes to the local vector by reference and onVolumeChange outlives this test,
    // so it must be removed before the test returns.
    FlxG::sound->onVolumeChange->remove(listener);
    EXPECT_FALSE(FlxG::sound->get_muted());
    EXPECT_EQ(FlxG::sound->get_volume(), 0);
    // Guards the indexing below. Only a minimum is asked for, as the number of calls from the
    // repeated steps is left open.
    ASSERT_GE(heard.size(), 3u);
    EXPECT_EQ(heard[0], 0.5);
    // Muting reports 0 to listeners, although the stored volume stays 0.5; the next step therefore
    // gives 0.6.
    EXPECT_EQ(heard[1], 0);
    EXPECT_DOUBLE_EQ(heard[2], 0.6);
}

TEST_F(SoundFrontEndTest, ReachableByNameWithSettersRun) {
    const hx::Dynamic global = hx::Class::resolve("flixel.FlxG")->getField("sound", true);
    ASSERT_EQ(global.as<flixel::SoundFrontEnd>(), FlxG::sound.get());
    // A plain write to the field would leave 3; reading 1 proves that the clamping setter ran. The
    // volume of -2 below works the same way at the lower bound.
    hx::setMember(global, "volume", hx::Dynamic(3.0));
    EXPECT_EQ(FlxG::sound->get_volume(), 1);
    EXPECT_TRUE(hx::getMember(global, "muteKeys").as<hx::Array>());

    // Only path and volume are given, so the remaining parameters must fall back to their
    // defaults.
    const hx::Dynamic args[] = {path(tone(1)), hx::Dynamic(0.5)};
    const hx::Dynamic played = hx::callMember(global, "play", hx::Args(args, 2));
    ASSERT_TRUE(played.as<FlxSound>());
    hx::setMember(played, "volume", hx::Dynamic(-2.0));
    EXPECT_EQ(hx::getMember(played, "volume").asFloat(), 0);
    hx::setMember(played, "pitch", hx::Dynamic(1.5));
    EXPECT_EQ(played.as<FlxSound>()->get_pitch(), 1.5);
    for (const char* name : {"time", "length", "playing", "pan", "looped", "loopTime", "endTime", "group", "onComplete",
                             "persist", "autoDestroy", "fadeTween"})
        EXPECT_TRUE(hx::Reflect::hasField(played, name)) << name;
    for (const char* name : {"music", "list", "defaultMusicGroup", "defaultSoundsGroup", "volumeUpKeys",
                             "volumeDownKeys", "playMusic", "load", "pause", "resume", "destroy", "toggleMuted",
                             "changeVolume", "muted", "soundTrayEnabled", "onVolumeChange"})
        EXPECT_TRUE(hx::Reflect::hasField(global, name)) << name;
    EXPECT_TRUE(hx::Class::resolve("flixel.sound.FlxSoundGroup"));

    // Scripts add their own sounds to the managed list, and tween sounds by property name.
    const hx::Dynamic own = hx::Type::createInstance(hx::Class::resolve("flixel.sound.FlxSound"), hx::Args());
    const hx::Dynamic added[] = {own};
    hx::callMember(hx::getMember(global, "list"), "add", hx::Args(added, 1));
    EXPECT_EQ(FlxG::sound->list->members.back(), own.as<FlxSound>());
    auto values = hx::make<hx::Anon>();
    values->set("volume", hx::Dynamic(3.0));
    values->set("pitch", hx::Dynamic(0.5));
    hx::Ref<flixel::FlxTween> tween = flixel::FlxTween::tween(played, hx::Dynamic(values), 0.05);
    ASSERT_TRUE(frames([&] { return tween->get_finished(); }));
    // The target of 3 ends at 1 because the tween writes through the setter too. Pitch travels
    // from 1.5 to 0.5 in the same tween.
    EXPECT_EQ(played.as<FlxSound>()->get_volume(), 1);
    EXPECT_EQ(played.as<FlxSound>()->get_pitch(), 0.5);
}
