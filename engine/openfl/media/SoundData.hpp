#pragma once
// What a loaded sound shares with the voices playing it (and with the stream worker,
// which is why this is not the script-visible Sound itself).
#include "openfl/media/SoundDecoder.hpp"
#include "openfl/media/SoundSamples.hpp"

#include <AL/al.h>

#include <memory>

namespace openfl {

class SoundData {
public:
    // Sounds at most this long decode once into memory; longer ones stream.
    static constexpr double STREAM_AFTER_SECONDS = 10.0;

    // Null with a trace line when the source does not decode.
    static std::shared_ptr<const SoundData> load(SoundOrigin origin);
    ~SoundData();
    SoundData(const SoundData&) = delete;
    SoundData& operator=(const SoundData&) = delete;

    const SoundOrigin& origin() const { return origin_; }
    int rate() const { return rate_; }
    int channels() const { return channels_; }
    int64_t frames() const { return frames_; }
    ALenum format() const { return channels_ == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }
    bool streamed() const { return !samples_; }

    // Short sounds only: the decoded samples and, with a device, the AL buffer holding them.
    const std::shared_ptr<const SoundSamples>& samples() const { return samples_; }
    ALuint buffer() const { return buffer_; }

    // A reader of its own for a playing stream; null (with a trace line) if the source went away.
    std::unique_ptr<SoundDecoder> openDecoder() const;

private:
    SoundData() = default;

    SoundOrigin origin_;
    int rate_ = 0;
    int channels_ = 0;
    int64_t frames_ = 0;
    std::shared_ptr<const SoundSamples> samples_;
    ALuint buffer_ = 0;
};

} // namespace openfl
