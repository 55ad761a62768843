/*
 * Loads sounds from a file or from memory, hands out their samples and starts channels on them.
 * Both loaders meet in one function that turns exceptions into null. The loaded data is shared and
 * constant, so one sound can feed several channels.
 */
#include "openfl/media/Sound.hpp"

#include "hx/Bind.hpp"

#include "openfl/media/SoundChannel.hpp"
#include "sys/GameFolder.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>

namespace openfl {

hx::Ref<Sound> Sound::fromFile(const std::string& path) {
    return load(SoundOrigin{path, nullptr});
}

hx::Ref<Sound> Sound::fromBytes(std::vector<uint8_t> bytes) {
    return load(SoundOrigin{{}, std::make_shared<const std::vector<uint8_t>>(std::move(bytes))});
}

hx::Ref<Sound> Sound::load(SoundOrigin origin) {
    // Taken before `origin` is moved from, as the error message still needs it.
    const std::string name = origin.describe();
    try {
        auto data = SoundData::load(std::move(origin));
        return data ? hx::Ref<Sound>(new Sound(std::move(data))) : nullptr;
    } catch (const std::exception& e) {
        // Out of memory on a huge file, say: the caller gets no sound, not an exception.
        std::fprintf(stderr, "Sound: could not load %s: %s\n", name.c_str(), e.what());
        return nullptr;
    }
}

double Sound::get_length() const {
    // 66150 frames at 44100 a second give 1500 ms.
    return static_cast<double>(data_->frames()) * 1000.0 / data_->rate();
}

std::shared_ptr<const SoundSamples> Sound::samples() {
    // Samples already held by the data are shared as they are; only a sound without them is
    // decoded here.
    if (data_->samples()) return data_->samples();
    if (!decoded_) {
        // A song of minutes takes a core a fifth of a second to decode: one slice per 20 s, up to 8.
        const int parts = static_cast<int>(std::clamp<int64_t>(data_->frames() / (int64_t(data_->rate()) * 20), 1, 8));
        // A 50 s sound is cut into 2 parts, while 180 s would make 9 and is held to 8. If no
        // decoder opens, `decoded_` stays null and the next call tries again.
        if (auto decoder = data_->openDecoder())
            decoded_ = std::make_shared<const SoundSamples>(decoder->readAllInParts(data_->origin(), parts));
    }
    return decoded_;
}

hx::Ref<SoundChannel> Sound::play(double startTime, bool looped, double loopTime) {
    hx::Ref<SoundChannel> channel(new SoundChannel(hx::Ref<Sound>(this)));
    // Looping is set up before playback starts, so the voice knows where to go back to from its
    // first frame.
    channel->set_loopTime(loopTime);
    channel->set_looped(looped);
    // The channel now holds a reference to itself, so the caller may drop the result and the sound
    // plays on.
    channel->play(startTime);
    return channel;
}

// Scripts reach fromFile through the game folder's wrapper, while C++ callers use it directly;
// fromBytes is not bound.
HX_REGISTER {
    hx::bind<Sound>("openfl.media.Sound")
        .staticMethod("fromFile", sys::GameFolder::confining<&Sound::fromFile>("Sound.fromFile"), hx::arg("path"))
        .prop("length", &Sound::get_length)
        .prop("sampleRate", &Sound::get_sampleRate)
        .prop("channels", &Sound::get_channels)
        .prop("streamed", &Sound::get_streamed)
        .method("play", &Sound::play, hx::arg("startTime") = 0.0, hx::arg("looped") = false, hx::arg("loopTime") = 0.0);
}

} // namespace openfl
