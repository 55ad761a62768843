/*
 * Plays generated tones through FlxSound and checks its clock, its endings, seeking, pitch, fades
 * and volume. Most tests run against real time: they drive engine frames until a condition holds
 * or for a set time, and so compare with tolerances. The last one holds the engine's time source
 * and steps it by hand, which makes position and end predictable. Times passed to and read from a
 * sound are in milliseconds, while tone lengths and fades are in seconds.
 */
#include "SoundTestFixture.hpp"

#include "flixel/sound/FlxSoundGroup.hpp"
#include "lime/system/TimeSource.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/media/SoundSamples.hpp"

#include <chrono>
#include <fstream>

using flixel::FlxSound;
using sound_test::SoundTest;

namespace {

class FlxSoundTest : public SoundTest {
protected:
    hx::Ref<FlxSound> loaded(double seconds, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        auto s = hx::make<FlxSound>();
        s->loadEmbedded(path(tone(seconds, format)));
        // A failed EXPECT in a helper does not end the test, and the sound is returned all the
        // same. A test that cannot go on without its data has to assert again, as the clock test
        // does.
        EXPECT_TRUE(s->sound());
        return s;
    }
};

// Decoded and streamed sounds, from WAV and from OGG Vorbis.
struct Kind {
    const char* name;
    double seconds;
    // A libsndfile format: the container and the sample encoding combined with a bitwise or.
    int format;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Kind.
void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.name;
}

// The base fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second testing::Test.
class FlxSoundClockTest : public FlxSoundTest, public testing::WithParamInterface<Kind> {};

} // namespace

TEST_F(FlxSoundTest, EmptySoundIsSilentAndHarmless) {
    // Nothing is loaded, so every call below has to cope with a sound that has no data.
    auto s = hx::make<FlxSound>();
    EXPECT_EQ(s->get_length(), 0);
    s->play();
    EXPECT_FALSE(s->get_playing());
    s->set_time(500);
    s->pause();
    s->resume();
    s->fadeOut(0.1);
    framesFor(0.05);
    s->stop();
    s->destroy();
    EXPECT_FALSE(s->get_playing());
    EXPECT_FALSE(s->exists);
}

TEST_F(FlxSoundTest, MissingOrUndecodableFileLeavesNoSound) {
    const std::string garbage = dir_.file("garbage.ogg");
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(garbage) << "not a sound at all";
    for (const std::string& file : {dir_.file("missing.ogg"), garbage}) {
        SCOPED_TRACE(file);
        auto s = hx::make<FlxSound>();
        // A failed load still returns the sound itself, which keeps chained calls usable.
        EXPECT_EQ(s->loadEmbedded(path(file)).get(), s.get());
        EXPECT_FALSE(s->sound());
        EXPECT_EQ(s->get_length(), 0);
        s->play();
        EXPECT_FALSE(s->get_playing());
    }
}

TEST_P(FlxSoundClockTest, TimeAdvancesAndNeverGoesBack) {
    auto s = loaded(GetParam().seconds, GetParam().format);
    ASSERT_TRUE(s->sound());
    EXPECT_NEAR(s->get_length(), GetParam().seconds * 1000, 1);
    s->play(false, 100);
    ASSERT_TRUE(s->get_playing());
    EXPECT_GE(s->get_time(), 100);
    double last = s->get_time();
    auto lastRead = std::chrono::steady_clock::now();
    int backwards = 0;
    int jumps = 0;
    // Many reads per mixer period, as a song clock read at every key press does. The device
    // moves in whole periods; the clock in between must not: no step is much longer than the
    // real time since the last read.
    ASSERT_TRUE(frames([&] {
        const double now = s->get_time();
        const auto readAt = std::chrono::steady_clock::now();
        const double realMs = std::chrono::duration<double, std::milli>(readAt - lastRead).count();
        // The comparison adds 0 or 1, so faults are counted and reported once after the loop
        // rather than at every read.
        backwards += now < last;
        // With 2 ms between reads a step of up to 7 ms passes, while a leap of a whole 20 ms mixer
        // period is counted.
        jumps += now - last > 3 * realMs + 1;
        last = now;
        lastRead = readAt;
        // Stops well inside the two-second tone, so the end of the sound cannot disturb the
        // readings.
        return now > 700;
    }));
    EXPECT_EQ(backwards, 0);
    EXPECT_EQ(jumps, 0);
}

// GoogleTest allows only letters, digits and underscores in these names, so a Kind's name must
// contain no spaces.
INSTANTIATE_TEST_SUITE_P(Kinds, FlxSoundClockTest,
                         testing::Values(Kind{"DecodedWav", 2, SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                                         Kind{"StreamedOgg", sound_test::STREAMED_SECONDS,
                                              SF_FORMAT_OGG | SF_FORMAT_VORBIS}),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

TEST_F(FlxSoundTest, PitchChangesTheRate) {
    auto normal = loaded(3);
    auto fast = loaded(3);
    normal->play();
    fast->set_pitch(2);
    fast->play();
    ASSERT_TRUE(frames([&] { return normal->get_time() > 400; }));
    // The bounds lie 20 percent either side of 2, leaving room for the two sounds not starting at
    // the same instant. At double rate the fast one is near 800 ms here, far from its end at 3000.
    const double ratio = fast->get_time() / normal->get_time();
    EXPECT_GT(ratio, 1.6);
    EXPECT_LT(ratio, 2.4);

    // A pitch of 0 holds the sound still without stopping it.
    fast->set_pitch(0);
    EXPECT_EQ(fast->get_pitch(), 0);
    // Lets the new pitch settle before the reference position is taken.
    framesFor(0.05);
    const double held = fast->get_time();
    framesFor(0.1);
    EXPECT_NEAR(fast->get_time(), held, 1);
    EXPECT_TRUE(fast->get_playing());
}

TEST_F(FlxSoundTest, OnCompleteRunsOnANaturalEndOnly) {
    auto ends = hx::make<FlxSound>();
    int ended = 0;
    ends->loadEmbedded(path(tone(0.15)), false, false, [&] { ++ended; });
    auto stopped = loaded(0.15);
    int stoppedEnded = 0;
    // The callback is set through the field here and through the load argument above, so both ways
    // are covered.
    stopped->onComplete = [&] { ++stoppedEnded; };
    ends->play();
    stopped->play();
    stopped->stop();
    ASSERT_TRUE(frames([&] { return ended > 0; }));
    // Time for a wrong second call to show. The stopped tone would also have run out by now, so a
    // late callback from it would be counted too.
    framesFor(0.1);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(stoppedEnded, 0);
    EXPECT_FALSE(ends->get_playing());
    EXPECT_EQ(ends->get_time(), 0);
    // Not released: it plays again.
    EXPECT_TRUE(ends->exists);
    ends->play();
    EXPECT_TRUE(ends->get_playing());
}

TEST_F(FlxSoundTest, LoopedSoundCompletesEveryPassAndPlaysOn) {
    auto s = hx::make<FlxSound>();
    int passes = 0;
    s->loadEmbedded(path(tone(0.1)), true, false, [&] { ++passes; });
    s->play();
    ASSERT_TRUE(frames([&] { return passes >= 2; }));
    EXPECT_TRUE(s->get_playing());
    // The position restarts with each pass: a clock that added the passes up would read at least
    // 200 after two of them.
    EXPECT_LT(s->get_time(), 100);
}

TEST_F(FlxSoundTest, EndTimeEndsTheSoundThere) {
    // Far longer than the wait below: only the end time can end it in time.
    auto s = loaded(sound_test::STREAMED_SECONDS);
    flixel::FlxG::sound->list->add(s);
    int ended = 0;
    s->onComplete = [&] { ++ended; };
    // The arguments are no forced restart, start at 0 and end at 150 ms.
    s->play(false, 0, hx::Dynamic(150.0));
    ASSERT_TRUE(frames([&] { return ended > 0; }));
    EXPECT_FALSE(s->get_playing());
}

TEST_F(FlxSoundTest, PauseResumeAndSeekingKeepThePosition) {
    auto s = loaded(3);
    s->play();
    ASSERT_TRUE(frames([&] { return s->get_time() > 200; }));
    s->pause();
    EXPECT_TRUE(s->get_paused());
    EXPECT_FALSE(s->get_playing());
    const double at = s->get_time();
    framesFor(0.1);
    // Exact equality, because a paused clock must not creep at all.
    EXPECT_EQ(s->get_time(), at);
    // A seek while paused is where play() resumes.
    s->set_time(1500);
    EXPECT_EQ(s->get_time(), 1500);
    s->play();
    EXPECT_TRUE(s->get_playing());
    EXPECT_GE(s->get_time(), 1500);
    // play() leaves a playing sound alone; forceRestart starts it over.
    s->play(false, 0);
    EXPECT_GE(s->get_time(), 1500);
    s->play(true, 0);
    // Not compared with 0, as the sound is already running again when it is read.
    EXPECT_LT(s->get_time(), 100);
    // A time set after stop still holds.
    s->stop();
    s->set_time(800);
    EXPECT_EQ(s->get_time(), 800);
}

TEST_F(FlxSoundTest, VolumeIsClampedAndFadesReachTheirVolume) {
    auto s = loaded(3);
    s->set_volume(2);
    EXPECT_EQ(s->get_volume(), 1);
    s->set_volume(-1);
    EXPECT_EQ(s->get_volume(), 0);

    s->fadeIn(0.2, 1, 4); // above 1 caps at 1
    // play() was not called before, so fadeIn itself has to start the sound.
    EXPECT_TRUE(s->get_playing());
    ASSERT_TRUE(s->fadeTween);
    ASSERT_TRUE(frames([&] { return s->fadeTween->get_finished(); }));
    EXPECT_EQ(s->get_volume(), 1);

    bool faded = false;
    s->fadeOut(0.1, 0.25, [&](flixel::FlxTween*) { faded = true; });
    ASSERT_TRUE(frames([&] { return faded; }));
    EXPECT_DOUBLE_EQ(s->get_volume(), 0.25);
    EXPECT_TRUE(s->get_playing()); // a fade out does not stop the sound

    // A cancelled fade leaves the volume where it was.
    s->fadeOut(10, 0);
    // Two frames are a small part of the ten-second fade: the volume has left 0.25 but is still
    // far from 0.
    frame();
    frame();
    s->fadeTween->cancel();
    const double kept = s->get_volume();
    framesFor(0.05);
    EXPECT_EQ(s->get_volume(), kept);
    // Shows that the fade had begun; otherwise an unchanged volume would prove nothing about
    // cancel().
    EXPECT_LT(kept, 0.25);
}

TEST_F(FlxSoundTest, GroupAndGlobalVolumeAndMuteApply) {
    auto s = loaded(1);
    auto group = hx::make<flixel::FlxSoundGroup>(0.5);
    group->add(s);
    EXPECT_EQ(s->get_group().get(), group.get());
    s->set_volume(0.5);
    flixel::FlxG::sound->set_volume(0.5);
    // Sound, group and global volume multiply: 0.5 × 0.5 × 0.5 = 0.125. Without the group 0.5 ×
    // 0.5 = 0.25 is left.
    EXPECT_DOUBLE_EQ(s->getActualVolume(), 0.125);
    flixel::FlxG::sound->set_muted(true);
    // Muting overrides the product without altering its factors, which is why 0.25 can be expected
    // after unmuting.
    EXPECT_EQ(s->getActualVolume(), 0);
    flixel::FlxG::sound->set_muted(false);
    group->remove(s);
    EXPECT_FALSE(s->get_group());
    EXPECT_DOUBLE_EQ(s->getActualVolume(), 0.25);
    // A sound belongs to one group at a time.
    auto other = hx::make<flixel::FlxSoundGroup>();
    group->add(s);
    other->add(s);
    EXPECT_TRUE(group->members().empty());
    EXPECT_EQ(other->members().size(), 1u);
}

TEST_F(FlxSoundTest, LoadsALoadedSoundAndKeepsItsWholeBuffer) {
    const hx::Ref<openfl::Sound> loadedSound = openfl::Sound::fromFile(tone(0.5));
    auto s = hx::make<FlxSound>();
    s->loadEmbedded(hx::Dynamic(loadedSound));
    EXPECT_EQ(s->sound().get(), loadedSound.get());
    const auto buffer = s->get_buffer();
    ASSERT_TRUE(buffer);
    EXPECT_EQ(buffer->rate, tone::RATE);
    EXPECT_EQ(buffer->channels, 2);
    // A frame is one sample for each channel, so half a second gives half the rate, not the full
    // rate for two channels.
    EXPECT_EQ(buffer->frames(), tone::RATE / 2);
}

// While the engine's time source is held, a sound keeps its time silently: its position, its
// end and the key-stamp tick count all follow the held instants, however fast the frames run.
TEST_F(FlxSoundTest, AHeldTimeSourceDrivesTheSoundAndTheTicks) {
    using Clock = lime::TimeSource::Clock;
    for (const double pitch : {1.0, 1.5}) {
        SCOPED_TRACE(pitch);
        Clock::time_point now = Clock::time_point(std::chrono::hours(2));
        // Held before the sound is made, so that its clock starts on this instant.
        lime::TimeSource::hold(now);
        auto s = loaded(1);
        s->set_pitch(pitch);
        s->play();
        const uint32_t startTicks = lime::TimeSource::ticks();
        // Stays short of the 1000 ms end: pitch 1 takes nine steps and pitch 1.5 takes six, both
        // reaching 900. The 200 ms added after the loop then lead to 1100 and 1200, past the end.
        for (int step = 1; step * 100 * pitch < 1000; ++step) {
            now += std::chrono::milliseconds(100);
            lime::TimeSource::hold(now);
            frame();
            EXPECT_NEAR(s->get_time(), step * 100 * pitch, 0.5);
            // Ticks follow the held time and ignore the pitch: at step 6 with pitch 1.5 the
            // position is 900 but the ticks are 600.
            EXPECT_EQ(lime::TimeSource::ticks() - startTicks, static_cast<uint32_t>(step * 100));
        }
        EXPECT_TRUE(s->get_playing());
        lime::TimeSource::hold(now + std::chrono::milliseconds(200));
        frame();
        EXPECT_FALSE(s->get_playing()) << "it ends on the held time";
        // The hold is global and would freeze time for later tests. The checks before it are all
        // EXPECT, so this line is reached even when one of them fails.
        lime::TimeSource::release();
    }
}
