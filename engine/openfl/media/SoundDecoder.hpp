#pragma once
// A libsndfile reader over a file or a byte block, giving interleaved 16-bit frames
// in mono or stereo (extra channels of surround files are dropped).
#include "openfl/media/SoundSamples.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct sf_private_tag SNDFILE;

namespace openfl {

// Where a sound's bytes live, so every playing stream can open its own reader.
struct SoundOrigin {
    std::string path;
    std::shared_ptr<const std::vector<uint8_t>> bytes; // set for sounds loaded from memory

    std::string describe() const { return bytes ? std::string("<memory>") : path; }
};

class SoundDecoder {
public:
    // Null when the source is missing or does not decode; `error` then says why. A source
    // whose length the format does not tell is decoded through once to count its frames,
    // unless `knownFrames` (from an earlier open) gives the count.
    static std::unique_ptr<SoundDecoder> open(const SoundOrigin& origin, std::string& error, int64_t knownFrames = -1);
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    int rate() const { return rate_; }
    int channels() const { return outChannels_; }
    int64_t frames() const { return frames_; }

    // Reads up to `count` frames into `out`; fewer means the end was reached.
    int64_t read(int16_t* out, int64_t count);
    bool seek(int64_t frame);
    // Everything from the read position to the end; throws hx::Exception when it does not fit
    // in memory.
    SoundSamples readAll();
    // The same from the start, in `parts` slices decoded side by side on readers of their own
    // over `origin` (this decoder's source) when the format's length and seeking are exact.
    SoundSamples readAllInParts(const SoundOrigin& origin, int parts);

    // Bytes of a memory source and the read cursor over them.
    struct Memory {
        std::shared_ptr<const std::vector<uint8_t>> bytes;
        int64_t pos = 0;
    };

private:
    SoundDecoder() = default;

    SNDFILE* file_ = nullptr;
    Memory memory_;
    std::string name_; // for error texts
    int rate_ = 0;
    int fileChannels_ = 0;
    int outChannels_ = 0;
    int64_t frames_ = 0;
    bool exactSeek_ = false; // Ogg Vorbis with its length told
    std::vector<int16_t> wide_; // scratch for files with more than two channels
};

} // namespace openfl
