/*
 * Drives a SilentVoice by calling service() in a timed loop and watches its position, state and
 * count of ends. The positions are in frames, so limits come from the length of a short tone
 * written for each test. Covered are a plain run to the end, a loop, and pitches far beyond normal
 * use.
 */
#include "openfl/media/SilentVoice.hpp"

#include "SoundFixtures.hpp"

#include <gtest/gtest.h>

#include <limits>

using namespace openfl;

namespace {

// Null when the tone cannot be written, so callers assert on the result before they build a voice.
std::shared_ptr<const SoundData> shortSound(const tone::TempDir& dir, double seconds) {
    const std::string path = dir.file("silent.wav");
    if (!tone::write(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone::samples(seconds))) return nullptr;
    return SoundData::load(SoundOrigin{path, nullptr});
}

} // namespace

// The voice a channel gets when no device opens: the game must still keep time.
TEST(SilentVoice, KeepsTimeOnTheWallClockAndEnds) {
    tone::TempDir dir;
    auto data = shortSound(dir, 0.2);
    ASSERT_TRUE(data);
    SilentVoice voice(data);
    voice.play(0);
    // The tone has 0.2 * 44100 = 8820 frames, so 2000 is reached after about 45 ms, well before
    // the end.
    ASSERT_TRUE(tone::runUntil([&] { voice.service(); }, [&] { return voice.position() > 2000; }, 2));
    voice.setPitch(0);
    const double held = voice.position();
    tone::runFor([&] { voice.service(); }, 0.05);
    EXPECT_DOUBLE_EQ(voice.position(), held);
    voice.setPitch(2);
    ASSERT_TRUE(tone::runUntil([&] { voice.service(); }, [&] { return voice.state() == VoiceState::Stopped; }, 2));
    EXPECT_EQ(voice.takeEnds(), 1);
    EXPECT_DOUBLE_EQ(voice.position(), static_cast<double>(data->frames()));
}

TEST(SilentVoice, LoopsBackToTheLoopStart) {
    tone::TempDir dir;
    auto data = shortSound(dir, 0.1);
    ASSERT_TRUE(data);
    SilentVoice voice(data);
    // 4410 frames give a loop start of 2205: the first end comes after about 100 ms and later ones
    // about every 50 ms.
    const int64_t loopStart = data->frames() / 2;
    voice.setLoop(true, loopStart);
    voice.play(0);
    int ends = 0;
    ASSERT_TRUE(tone::runUntil(
        [&] {
            voice.service();
            // takeEnds hands over the ends since the last take, so they have to be summed here.
            ends += voice.takeEnds();
        },
        [&] { return ends >= 3; }, 2));
    EXPECT_EQ(voice.state(), VoiceState::Playing);
    EXPECT_GE(voice.position(), static_cast<double>(loopStart));
    EXPECT_LT(voice.position(), static_cast<double>(data->frames()));
}

// A loop of one frame at an absurd pitch passes more laps in one step than an Int counts: the
// count saturates, and the position stays in the loop.
TEST(SilentVoice, AbsurdPitchesOnATinyLoopStayDefined) {
    tone::TempDir dir;
    auto data = shortSound(dir, 0.1);
    ASSERT_TRUE(data);
    for (const float pitch : {1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(pitch);
        SilentVoice voice(data);
        // The loop covers frame 4409 alone, so a step at pitch 1e30 passes far more than 2^31
        // laps.
        voice.setLoop(true, data->frames() - 1);
        voice.play(0);
        voice.setPitch(pitch);
        int ends = 0;
        ASSERT_TRUE(tone::runUntil(
            [&] {
                voice.service();
                // The wait stops at the first count above zero, so `ends` holds what a single take
                // returned.
                ends = voice.takeEnds();
            },
            [&] { return ends > 0; }, 2));
        EXPECT_EQ(ends, std::numeric_limits<int>::max());
        EXPECT_EQ(voice.state(), VoiceState::Playing);
        EXPECT_GE(voice.position(), static_cast<double>(data->frames() - 1));
        EXPECT_LE(voice.position(), static_cast<double>(data->frames()));
    }
}
