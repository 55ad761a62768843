#pragma once
// A loaded sound: decoded once when short, streamed from its source when long.
// Loading never throws: a missing or undecodable source gives null and a trace line.
#include "hx/Class.hpp"
#include "hx/Object.hpp"
#include "openfl/media/SoundData.hpp"

#include <memory>
#include <string>
#include <vector>

namespace openfl {

class SoundChannel;

class Sound : public hx::Object {
    HX_CLASS(Sound, hx::Object)
    static hx::Ref<Sound> fromFile(const std::string& path);
    static hx::Ref<Sound> fromBytes(std::vector<uint8_t> bytes);

    double get_length() const; // milliseconds
    int get_sampleRate() const { return data_->rate(); }
    int get_channels() const { return data_->channels(); }
    bool get_streamed() const { return data_->streamed(); }

    // The whole sound decoded; a streamed one is decoded on the first request and kept.
    // Null only if its source has gone away since loading; a sound too big for memory throws
    // hx::Exception.
    std::shared_ptr<const SoundSamples> samples();

    // A new channel playing from `startTime` (ms). A looping one goes back to `loopTime`.
    hx::Ref<SoundChannel> play(double startTime = 0, bool looped = false, double loopTime = 0);

    const std::shared_ptr<const SoundData>& data() const { return data_; }

private:
    explicit Sound(std::shared_ptr<const SoundData> data) : data_(std::move(data)) {}
    static hx::Ref<Sound> load(SoundOrigin origin);

    std::shared_ptr<const SoundData> data_;
    std::shared_ptr<const SoundSamples> decoded_;
};

} // namespace openfl
