#pragma once
// What the sound tests share: tones written on the spot with libsndfile (no audio file
// is committed), a temporary folder, and a bounded wait that keeps the frame loop going.
#include <sndfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace tone {

// Headless: OpenAL Soft's null output unless the runner chose a driver.
inline const bool nullDriver = setenv("ALSOFT_DRIVERS", "null", 0) == 0;

constexpr int RATE = 44100;

// Interleaved 16-bit samples: 440 Hz on the left, 660 Hz on the right, at half scale.
inline std::vector<int16_t> samples(double seconds, int channels = 2, int rate = RATE) {
    const auto frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<int16_t> out(frames * channels);
    for (size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * (440 + 220 * c) * f / rate));
    return out;
}

// SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_OGG | SF_FORMAT_VORBIS, ...
inline bool write(const std::string& path, int format, const std::vector<int16_t>& data, int channels = 2,
                  int rate = RATE) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) return false;
    // In slices: the Vorbis encoder falls over on one very large write.
    const sf_count_t frames = static_cast<sf_count_t>(data.size() / channels);
    bool ok = true;
    for (sf_count_t at = 0; ok && at < frames; at += 4096) {
        const sf_count_t n = std::min<sf_count_t>(4096, frames - at);
        ok = sf_writef_short(f, data.data() + at * channels, n) == n;
    }
    sf_close(f);
    return ok;
}

// A fresh folder in the working folder, removed with its files: the sound loaders take files
// inside the game's folder only.
class TempDir {
public:
    TempDir() {
        auto base = std::filesystem::current_path() / ".kavro-sound-XXXXXX";
        std::string pattern = base.string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Runs `frame` every couple of milliseconds until `done` holds; false after `seconds`.
template <class Frame, class Done> bool runUntil(Frame frame, Done done, double seconds = 5) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        frame();
        if (done()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

template <class Frame> void runFor(Frame frame, double seconds) {
    runUntil(
        frame, [] { return false; }, seconds);
}

} // namespace tone
