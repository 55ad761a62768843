#pragma once
// A sound decoded whole: interleaved 16-bit samples (little-endian in memory on every
// platform we build for), the waveform display's input.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace openfl {

struct SoundSamples {
    int rate = 0;
    int channels = 0;
    std::vector<int16_t> data;

    int64_t frames() const { return channels ? static_cast<int64_t>(data.size()) / channels : 0; }
    size_t byteLength() const { return data.size() * sizeof(int16_t); }
};

} // namespace openfl
