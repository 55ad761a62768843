// Song-track loading and the song clock, mixed offline on a loopback device so the
// samples played are known exactly and three minutes take seconds.
#include "openfl/media/AudioDevice.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/media/SoundChannel.hpp"
#include "tests/engine/media/SoundFixtures.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace openfl;

namespace {

constexpr double SONG_SECONDS = 180;
constexpr int FPS = 60;

// A three-minute song track, encoded once for all benchmarks.
const std::string& songTrack() {
    // Static like the path, so the folder lives as long as the file is used.
    static tone::TempDir dir;
    static const std::string path = [] {
        // The loopback device is chosen before anything asks for the device, which is why both
        // benchmarks call songTrack() before AudioDevice::get().
        AudioDevice::useLoopback(tone::RATE);
        const std::string p = dir.file("song.ogg");
        if (!tone::write(p, SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone::samples(SONG_SECONDS)))
            std::fprintf(stderr, "could not write the song track\n");
        return p;
    }();
    return path;
}

// One sample on either channel is enough; the threshold keeps near-silent values from counting as
// sound.
bool audible(const std::vector<float>& mix) {
    return std::any_of(mix.begin(), mix.end(), [](float s) { return std::abs(s) > 1e-4f; });
}

void BM_SongTrackToFirstSound(benchmark::State& state) {
    const std::string& path = songTrack();
    auto& device = AudioDevice::get();
    std::vector<float> mix(64 * 2);
    for (auto _ : state) {
        auto sound = Sound::fromFile(path);
        if (!sound) {
            state.SkipWithError("the song track did not load");
            return;
        }
        auto channel = sound->play();
        // Rendering comes before the test because mix still holds the loud samples of the previous
        // iteration. The playing check ends the loop when a track finishes without being heard.
        do
            device.render(mix.data(), 64);
        while (!audible(mix) && channel->get_playing());
        state.PauseTiming();
        channel->stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SongTrackToFirstSound)->Unit(benchmark::kMillisecond);

// Every simulated frame: mix a frame's worth, run the frame's update, read the clock.
void BM_SongClockFollowsSamplesPlayed(benchmark::State& state) {
    const std::string& path = songTrack();
    auto& device = AudioDevice::get();
    // Whole samples only: a rate of 44,100 would give 735. The played count adds this same number,
    // so a dropped remainder cannot build up as clock error.
    const int perFrame = tone::RATE / FPS;
    std::vector<float> mix(static_cast<size_t>(perFrame) * 2);
    double worstError = 0;
    int backwards = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto sound = Sound::fromFile(path);
        if (!sound) {
            state.SkipWithError("the song track did not load");
            return;
        }
        auto channel = sound->play();
        int64_t played = 0;
        double last = 0;
        while (channel->get_playing()) {
            device.render(mix.data(), perFrame);
            played += perFrame;
            // The channels are updated between mixing and reading, as in a frame of the game.
            SoundChannel::updateAll();
            const double time = channel->get_position();
            // The last buffer can run past the end of the song, so the expected time stops at the
            // sound's length.
            const double expected = std::min(played * 1000.0 / tone::RATE, sound->get_length());
            worstError = std::max(worstError, std::abs(time - expected));
            if (time < last) ++backwards;
            last = time;
            ++frames;
        }
    }
    state.counters["worst_error_ms"] = worstError;
    state.counters["backward_steps"] = backwards;
    state.counters["frames_read"] = static_cast<double>(frames);
}
// A single iteration already plays the whole song, about 180 × 60 = 10,800 clock readings.
BENCHMARK(BM_SongClockFollowsSamplesPlayed)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
