#include "openfl/media/SoundChannel.hpp"
#include "openfl/media/Sound.hpp"

#include "SoundFixtures.hpp"
#include "hx/Reflect.hpp"

#include <gtest/gtest.h>

using namespace openfl;

namespace {

// Short sounds decode into one buffer; these two lengths make one that streams.
constexpr double SHORT_SECONDS = 0.4;
constexpr double LONG_SECONDS = 12;

class SoundFiles : public testing::Test {
protected:
    hx::Ref<Sound> load(double secs) {
        const std::string path = dir_.file("tone" + std::to_string(count_++) + ".wav");
        if (!tone::write(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, tone::samples(secs))) return nullptr;
        return Sound::fromFile(path);
    }

    // Frames of the game loop until `done`, at most a few seconds.
    template <class Done> bool frames(Done done, double limit = 5) {
        return tone::runUntil([] { SoundChannel::updateAll(); }, done, limit);
    }
    void framesFor(double seconds) {
        tone::runFor([] { SoundChannel::updateAll(); }, seconds);
    }

    tone::TempDir dir_;
    int count_ = 0;
};

// Each case once with a sound decoded into one buffer and once with a streamed one.
class SoundChannelTest : public SoundFiles, public testing::WithParamInterface<bool> {
protected:
    bool streamed() const { return GetParam(); }
    double seconds() const { return streamed() ? LONG_SECONDS : SHORT_SECONDS; }
    using SoundFiles::load;
    hx::Ref<Sound> load() { return load(seconds()); }
};

std::string kindName(const testing::TestParamInfo<bool>& info) {
    return info.param ? "Streamed" : "Decoded";
}

} // namespace

TEST_P(SoundChannelTest, PositionAdvancesAndNeverStepsBack) {
    auto sound = load(streamed() ? LONG_SECONDS : 2.0);
    ASSERT_TRUE(sound);
    ASSERT_EQ(sound->get_streamed(), streamed());
    auto channel = sound->play(100);
    EXPECT_TRUE(channel->get_playing());
    EXPECT_GE(channel->get_position(), 100);
    double last = 0;
    bool monotonic = true;
    // Past two stream buffers, so recycled buffers are part of it.
    ASSERT_TRUE(frames([&] {
        const double now = channel->get_position();
        monotonic = monotonic && now >= last;
        last = now;
        return now > 600;
    }));
    EXPECT_TRUE(monotonic);
    EXPECT_TRUE(channel->get_playing());
}

// What is heard lags what the device has taken from a stream buffer: after a buffer is
// recycled, the position is still inside it, so a streamed track keeps step with a decoded
// one started beside it instead of leaping to the next buffer and waiting there.
TEST_F(SoundFiles, AStreamKeepsStepWithADecodedSoundAcrossItsBuffers) {
    auto stream = load(LONG_SECONDS);
    auto decoded = load(2.0);
    ASSERT_TRUE(stream && decoded);
    ASSERT_TRUE(stream->get_streamed());
    ASSERT_FALSE(decoded->get_streamed());
    auto a = stream->play();
    auto b = decoded->play();
    double worst = 0;
    ASSERT_TRUE(frames([&] {
        worst = std::max(worst, std::abs(a->get_position() - b->get_position()));
        return b->get_position() > 1200;
    }));
    // Both join the same mix; a mix falling between the two starts puts them one period apart.
    EXPECT_LT(worst, 25);
}

// A track moved while paused and resumed beside a playing one (a resync of the vocals) starts
// ahead by what the device holds, so the two are heard together, not a latency apart.
TEST_P(SoundChannelTest, ATrackMovedBesideAPlayingOneKeepsStepWithIt) {
    auto lead = load(streamed() ? LONG_SECONDS : 2.0);
    auto other = load(streamed() ? LONG_SECONDS : 2.0);
    ASSERT_TRUE(lead && other);
    auto a = lead->play();
    auto b = other->play(900);
    framesFor(0.2);
    b->pause();
    b->set_position(a->get_position());
    b->resume();
    framesFor(0.3);
    // Up to half a mixing period either way: it was moved to a time between two mixes.
    EXPECT_NEAR(b->get_position(), a->get_position(), 15);
}

TEST_P(SoundChannelTest, PitchScalesTheRate) {
    auto sound = load(streamed() ? LONG_SECONDS : 9.0);
    ASSERT_TRUE(sound);
    auto normal = sound->play();
    auto fast = sound->play();
    fast->set_pitch(2);
    ASSERT_TRUE(frames([&] { return normal->get_position() > 100; }));
    const double normalFrom = normal->get_position(), fastFrom = fast->get_position();
    ASSERT_TRUE(frames([&] { return normal->get_position() > normalFrom + 1000; }));
    const double ratio = (fast->get_position() - fastFrom) / (normal->get_position() - normalFrom);
    EXPECT_NEAR(ratio, 2.0, 0.15);
}

TEST_P(SoundChannelTest, PitchZeroHoldsThePlaceUntilItComesBack) {
    auto sound = load();
    ASSERT_TRUE(sound);
    auto channel = sound->play(50);
    ASSERT_TRUE(frames([&] { return channel->get_position() > 100; }));
    channel->set_pitch(0);
    const double held = channel->get_position();
    framesFor(0.1);
    EXPECT_DOUBLE_EQ(channel->get_position(), held);
    EXPECT_TRUE(channel->get_playing());
    channel->set_pitch(1);
    EXPECT_TRUE(frames([&] { return channel->get_position() > held + 30; }));
}

TEST_P(SoundChannelTest, LoopWrapsToTheLoopStartAndEndsOncePerPass) {
    auto sound = load();
    ASSERT_TRUE(sound);
    const double length = sound->get_length();
    const double loopStart = streamed() ? 3000 : 250;
    auto channel = sound->play(length - 100, true, loopStart);
    int ends = 0;
    channel->onComplete = [&] { ++ends; };
    ASSERT_TRUE(frames([&] { return ends >= 1; }));
    framesFor(0.1);
    const double afterWrap = channel->get_position();
    EXPECT_GE(afterWrap, loopStart);
    EXPECT_LT(afterWrap, length);
    EXPECT_TRUE(channel->get_playing());
    if (!streamed()) {
        // A 150 ms pass: the ends keep coming, one per pass.
        ASSERT_TRUE(frames([&] { return ends >= 4; }));
        EXPECT_TRUE(channel->get_playing());
    }
    // A playing channel keeps itself alive: stop it before `ends` goes out of scope.
    channel->stop();
}

TEST_P(SoundChannelTest, CompletionFiresOnceAtTheEnd) {
    auto sound = load();
    ASSERT_TRUE(sound);
    int ends = 0;
    auto channel = sound->play(sound->get_length() - 150);
    channel->onComplete = [&] { ++ends; };
    ASSERT_TRUE(frames([&] { return !channel->get_playing(); }));
    framesFor(0.1);
    EXPECT_EQ(ends, 1);
    EXPECT_DOUBLE_EQ(channel->get_position(), sound->get_length());
}

TEST_P(SoundChannelTest, LoopTurnedOffBeforeTheWrapEndsOnce) {
    auto sound = load();
    ASSERT_TRUE(sound);
    auto channel = sound->play(sound->get_length() - 150, true, 0);
    int ends = 0;
    channel->onComplete = [&] { ++ends; };
    channel->set_looped(false); // the wrap may already be queued
    ASSERT_TRUE(frames([&] { return !channel->get_playing(); }));
    framesFor(0.1);
    EXPECT_EQ(ends, 1);
}

TEST_P(SoundChannelTest, StopNeverCompletesAndKeepsItsPlace) {
    auto sound = load();
    ASSERT_TRUE(sound);
    int ends = 0;
    auto channel = sound->play(sound->get_length() - 150);
    channel->onComplete = [&] { ++ends; };
    framesFor(0.05);
    channel->stop();
    const double at = channel->get_position();
    framesFor(0.25);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(channel->get_playing());
    EXPECT_DOUBLE_EQ(channel->get_position(), at);
    EXPECT_LT(at, sound->get_length());
    channel->set_position(20); // a set after stop holds
    EXPECT_DOUBLE_EQ(channel->get_position(), 20);
}

TEST_P(SoundChannelTest, SeeksWhilePlayingAndWhilePaused) {
    auto sound = load(streamed() ? LONG_SECONDS : 9.0);
    ASSERT_TRUE(sound);
    auto channel = sound->play();
    framesFor(0.05);
    channel->set_position(8000);
    EXPECT_GE(channel->get_position(), 8000);
    ASSERT_TRUE(frames([&] { return channel->get_position() > 8200; }));
    channel->set_position(2000); // backwards, past everything queued
    EXPECT_GE(channel->get_position(), 2000);
    EXPECT_LT(channel->get_position(), 2200);
    ASSERT_TRUE(frames([&] { return channel->get_position() > 2100; }));

    channel->pause();
    channel->set_position(5000);
    framesFor(0.1);
    EXPECT_DOUBLE_EQ(channel->get_position(), 5000);
    EXPECT_TRUE(channel->get_paused());
    channel->resume();
    EXPECT_TRUE(frames([&] { return channel->get_position() > 5050; }));
    EXPECT_LT(channel->get_position(), 6000);
}

TEST_P(SoundChannelTest, AFireAndForgetSoundPlaysOut) {
    auto sound = load();
    ASSERT_TRUE(sound);
    int ends = 0;
    {
        auto channel = sound->play(sound->get_length() - 100);
        channel->onComplete = [&] { ++ends; };
    }
    EXPECT_TRUE(frames([&] { return ends == 1; }));
}

TEST_P(SoundChannelTest, ScriptsSteerAChannelByName) {
    auto sound = load();
    ASSERT_TRUE(sound);
    hx::Dynamic channel = hx::Reflect::callMethod(hx::Dynamic(sound), hx::Reflect::field(hx::Dynamic(sound), "play"),
                                                  hx::Dynamic(hx::make<hx::Array>()));
    ASSERT_TRUE(channel.is<SoundChannel>());
    EXPECT_TRUE(hx::Reflect::getProperty(channel, "playing").asBool());
    hx::Reflect::setProperty(channel, "volume", 0.25);
    EXPECT_DOUBLE_EQ(channel.as<SoundChannel>()->get_volume(), 0.25);
    hx::Reflect::callMethod(channel, hx::Reflect::field(channel, "stop"), hx::Dynamic(hx::make<hx::Array>()));
    EXPECT_FALSE(channel.as<SoundChannel>()->get_playing());
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundChannelTest, testing::Bool(), kindName);
