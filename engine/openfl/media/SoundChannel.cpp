#include "openfl/media/SoundChannel.hpp"

#include "openfl/media/AudioDevice.hpp"
#include "openfl/media/SilentVoice.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/media/SourceVoice.hpp"

#include "hx/Bind.hpp"
#include "lime/system/TimeSource.hpp"

#include <algorithm>
#include <cmath>

namespace openfl {

namespace {

// Every channel alive, for updateAll. Never destroyed: it is made after the audio device, with
// the first channel, so at exit it would go before channels that statics still hold, whose
// destructors then took themselves out of a list already freed.
std::vector<SoundChannel*>& channels() {
    static auto* all = new std::vector<SoundChannel*>;
    return *all;
}

std::shared_ptr<Voice> makeVoice(const std::shared_ptr<const SoundData>& data) {
    // A device mixes in real time; while the time source is held, sounds keep its time silently.
    auto& device = AudioDevice::get();
    if (!lime::TimeSource::held() && device.available() && (data->streamed() || data->buffer())) {
        if (auto voice = SourceVoice::create(data)) {
            device.pump().add(voice);
            return voice;
        }
    }
    // No device, or no source left on it: keep time silently.
    return std::make_shared<SilentVoice>(data);
}

} // namespace

SoundChannel::SoundChannel(hx::Ref<Sound> sound) : sound_(std::move(sound)), voice_(makeVoice(sound_->data())) {
    channels().push_back(this);
}

SoundChannel::~SoundChannel() {
    std::erase(channels(), this);
}

void SoundChannel::updateAll() {
    const std::vector<hx::Ref<SoundChannel>> all(channels().begin(), channels().end());
    for (const auto& c : all) {
        c->voice_->service();
        for (int ends = c->voice_->takeEnds(); ends > 0; --ends) {
            const auto callback = c->onComplete; // the callback may replace itself
            if (callback) callback();
        }
        if (c->voice_->state() != VoiceState::Playing) c->self_ = nullptr;
    }
}

int64_t SoundChannel::toFrame(double ms) const {
    return std::llround(std::max(ms, 0.0) * sound_->get_sampleRate() / 1000.0);
}

void SoundChannel::play(double startTime) {
    voice_->play(toFrame(startTime));
    self_ = hx::Ref<SoundChannel>(this);
}

void SoundChannel::stop() {
    voice_->stop();
    self_ = nullptr;
}

void SoundChannel::pause() {
    voice_->pause();
}

void SoundChannel::resume() {
    voice_->resume();
    if (voice_->state() == VoiceState::Playing) self_ = hx::Ref<SoundChannel>(this);
}

bool SoundChannel::get_playing() const {
    return voice_->state() == VoiceState::Playing;
}

bool SoundChannel::get_paused() const {
    return voice_->state() == VoiceState::Paused;
}

double SoundChannel::get_position() const {
    return voice_->position() * 1000.0 / sound_->get_sampleRate();
}

void SoundChannel::set_position(double ms) {
    voice_->seek(toFrame(ms));
}

void SoundChannel::set_volume(double volume) {
    volume_ = std::max(volume, 0.0);
    voice_->setGain(static_cast<float>(volume_));
}

void SoundChannel::set_pan(double pan) {
    pan_ = std::clamp(pan, -1.0, 1.0);
    voice_->setPan(static_cast<float>(pan_));
}

void SoundChannel::set_pitch(double pitch) {
    pitch_ = std::max(pitch, 0.0);
    voice_->setPitch(static_cast<float>(pitch_));
}

void SoundChannel::set_looped(bool looped) {
    looped_ = looped;
    voice_->setLoop(looped_, toFrame(loopTime_));
}

void SoundChannel::set_loopTime(double ms) {
    loopTime_ = std::max(ms, 0.0);
    voice_->setLoop(looped_, toFrame(loopTime_));
}

// Scripts hold the channel a Sound's play gives them and steer it by name.
HX_REGISTER {
    hx::bind<SoundChannel>("openfl.media.SoundChannel")
        .prop("sound", &SoundChannel::get_sound)
        .prop("playing", &SoundChannel::get_playing)
        .prop("paused", &SoundChannel::get_paused)
        .prop("position", &SoundChannel::get_position, &SoundChannel::set_position)
        .prop("volume", &SoundChannel::get_volume, &SoundChannel::set_volume)
        .prop("pan", &SoundChannel::get_pan, &SoundChannel::set_pan)
        .prop("pitch", &SoundChannel::get_pitch, &SoundChannel::set_pitch)
        .prop("looped", &SoundChannel::get_looped, &SoundChannel::set_looped)
        .prop("loopTime", &SoundChannel::get_loopTime, &SoundChannel::set_loopTime)
        .method("play", &SoundChannel::play, hx::arg("startTime") = 0.0)
        .method("stop", &SoundChannel::stop)
        .method("pause", &SoundChannel::pause)
        .method("resume", &SoundChannel::resume);
}

} // namespace openfl
