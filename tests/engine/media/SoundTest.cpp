/*
 * Writes tones with libsndfile, loads them through Sound from a file or from bytes, and compares
 * length and samples with what was written or with a plain decode. Lossless formats have to match
 * exactly and lossy ones within a tolerance. Sounds of different lengths cover both the decoded
 * and the streamed path, and samples() has to give the whole sound on either. Broken input has to
 * end in null or in a length that fits what decodes.
 */
#include "openfl/media/Sound.hpp"
#include "openfl/media/SoundDecoder.hpp"

#include "SoundFixtures.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

using namespace openfl;

namespace {

// Root mean square of the difference: how far a codec's output is from what went in.
double rmsDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    // Compares just the part both have, so a difference in length does not show and an empty input
    // gives 0. Callers that care about length check it separately.
    double sum = 0;
    const size_t n = std::min(a.size(), b.size());
    // Widened to double before squaring: two int16 values can differ by 65535, whose square does
    // not fit an int.
    for (size_t i = 0; i < n; ++i)
        sum += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    return n ? std::sqrt(sum / n) : 0;
}

// Reads through streambuf iterators, which skip no whitespace; the `{}` is the end-of-stream
// iterator. A file that does not open gives an empty vector.
std::vector<uint8_t> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace

TEST(Sound, DecodesEveryFormatItShips) {
    struct Case {
        const char* name;
        int format;
        double tolerance; // the error a lossy codec may leave (the tone's own level is 11300)
        bool exactLength;
    } cases[] = {
        {"a.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 0, true},
        {"a.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 0, true},
        {"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 500, true},
        // MP3 frames pad the start and end, so only the length is checked.
        {"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, -1, false},
    };
    tone::TempDir dir;
    const auto written = tone::samples(0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tone::write(dir.file(c.name), c.format, written));
        auto sound = Sound::fromFile(dir.file(c.name));
        ASSERT_TRUE(sound);
        EXPECT_FALSE(sound->get_streamed());
        EXPECT_EQ(sound->get_channels(), 2);
        EXPECT_EQ(sound->get_sampleRate(), tone::RATE);
        // Half a second is 22050 frames, exactly 500 ms. An MP3 frame of 1152 samples lasts about
        // 26 ms at this rate, so 30 allows for a little more than one.
        EXPECT_NEAR(sound->get_length(), 500, c.exactLength ? 0.01 : 30);
        auto samples = sound->samples();
        ASSERT_TRUE(samples);
        EXPECT_EQ(samples->rate, tone::RATE);
        EXPECT_EQ(samples->channels, 2);
        EXPECT_EQ(samples->byteLength(), samples->data.size() * 2);
        if (c.exactLength) {
            EXPECT_EQ(samples->data.size(), written.size());
        }
        // A negative tolerance skips the comparison: padding shifts the MP3 samples against the
        // written ones, so a difference index by index would say nothing.
        if (c.tolerance >= 0) {
            EXPECT_LE(rmsDifference(samples->data, written), c.tolerance);
        }
    }
}

TEST(Sound, LongSoundsStreamAndStillGiveAllTheirSamples) {
    tone::TempDir dir;
    // Mono, so this also covers a channel count other than the default two: 12 * 44100 = 529200
    // samples.
    const auto written = tone::samples(12, 1);
    ASSERT_TRUE(tone::write(dir.file("long.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, written, 1));
    auto sound = Sound::fromFile(dir.file("long.wav"));
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->get_streamed());
    EXPECT_DOUBLE_EQ(sound->get_length(), 12000);
    auto samples = sound->samples();
    ASSERT_TRUE(samples);
    EXPECT_EQ(samples->channels, 1);
    EXPECT_EQ(samples->data, written);
    // Compares the pointers, not the contents: the second call has to return the same buffer.
    EXPECT_EQ(sound->samples(), samples); // decoded once
}

// Long Ogg tracks decode in slices side by side: the seams must not show.
TEST(Sound, ALongOggDecodesInSlicesExactlyAsInOneRun) {
    tone::TempDir dir;
    const std::string path = dir.file("song.ogg");
    ASSERT_TRUE(tone::write(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone::samples(70)));
    std::string error;
    auto plain = openfl::SoundDecoder::open(openfl::SoundOrigin{path, nullptr}, error);
    ASSERT_TRUE(plain) << error;
    // The reference is one decoder read from front to back. The written tone cannot serve, since
    // Vorbis does not give back the exact samples.
    const openfl::SoundSamples expected = plain->readAll();
    auto sound = Sound::fromFile(path);
    ASSERT_TRUE(sound);
    auto samples = sound->samples();
    ASSERT_TRUE(samples);
    // 70 * 44100 = 3087000 frames; a seam that dropped or repeated some would change this count.
    EXPECT_EQ(samples->frames(), 70 * tone::RATE);
    EXPECT_TRUE(samples->data == expected.data);
}

TEST(Sound, LoadsFromMemoryAsFromAFile) {
    tone::TempDir dir;
    const auto written = tone::samples(0.25);
    ASSERT_TRUE(tone::write(dir.file("m.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, written));
    auto sound = Sound::fromBytes(readBytes(dir.file("m.flac")));
    ASSERT_TRUE(sound);
    // 11025 frames at 44100 Hz are exactly 250 ms, and FLAC is lossless, so both checks can be
    // exact.
    EXPECT_DOUBLE_EQ(sound->get_length(), 250);
    EXPECT_EQ(sound->samples()->data, written);
}

TEST(Sound, WhatDoesNotDecodeGivesNull) {
    tone::TempDir dir;
    // Begins with the mark of a real Ogg page, so looking at the first four bytes is not enough to
    // turn it down.
    std::ofstream(dir.file("garbage.ogg")) << "OggS but not really a stream of audio at all";
    std::ofstream(dir.file("empty.wav"));
    for (const char* name : {"missing.ogg", "garbage.ogg", "empty.wav"}) {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Sound::fromFile(dir.file(name)));
        // The message on stderr has to name the file, or a missing sound would be hard to trace.
        EXPECT_NE(testing::internal::GetCapturedStderr().find(name), std::string::npos);
    }
    EXPECT_FALSE(Sound::fromBytes({1, 2, 3, 4}));
}

// An Ogg file cut short has no known length: it is counted, not taken as endless.
TEST(Sound, ATruncatedOggHasTheLengthOfWhatDecodes) {
    tone::TempDir dir;
    // One length on each side of the streaming limit, so the count is checked for decoded and for
    // streamed sounds.
    for (const double seconds : {2.0, 12.0}) {
        SCOPED_TRACE(seconds);
        const std::string whole = dir.file("whole.ogg");
        ASSERT_TRUE(tone::write(whole, SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone::samples(seconds)));
        std::vector<uint8_t> bytes = readBytes(whole);
        // Dropping the last tenth takes the final page with it, and that page holds the position
        // from which an Ogg's length is read.
        bytes.resize(bytes.size() * 9 / 10);
        const std::string cut = dir.file("cut.ogg");
        // The stream is a temporary and closes with this statement, so the whole cut file is on
        // disk before it is loaded.
        std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());

        for (auto sound : {Sound::fromFile(cut), Sound::fromBytes(bytes)}) {
            ASSERT_TRUE(sound);
            EXPECT_EQ(sound->get_streamed(), seconds > 10);
            EXPECT_GT(sound->get_length(), 0);
            EXPECT_LT(sound->get_length(), seconds * 1000);
            std::shared_ptr<const openfl::SoundSamples> samples;
            ASSERT_NO_THROW(samples = sound->samples());
            ASSERT_TRUE(samples);
            // The reported length has to agree with the samples actually decoded: 44100 frames
            // would be 1000 ms.
            EXPECT_DOUBLE_EQ(sound->get_length(), samples->frames() * 1000.0 / tone::RATE);
        }
    }
}
