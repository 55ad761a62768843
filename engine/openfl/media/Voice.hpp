#pragma once
// One playing instance of a sound, below the script-visible channel. Every call is
// thread-safe: the stream worker services voices while the main thread steers them.
// Positions are in frames of the sound.
#include "openfl/media/SoundData.hpp"

#include <memory>
#include <mutex>

namespace openfl {

enum class VoiceState { Stopped, Playing, Paused };

class Voice {
public:
    explicit Voice(std::shared_ptr<const SoundData> data) : data_(std::move(data)) {}
    virtual ~Voice() = default;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void play(int64_t frame);
    void stop();
    void pause();
    void resume();
    void seek(int64_t frame);
    double position();
    VoiceState state();

    void setLoop(bool looping, int64_t loopStart);
    // A pitch of 0 or below holds the voice still until the pitch comes back.
    void setPitch(float pitch);
    virtual void setGain(float gain) = 0;
    virtual void setPan(float pan) = 0;

    // Refills buffers and notes ends; called by the worker and by the main thread's update.
    void service();
    // Ends reached since the last call; a looping voice ends once per pass.
    int takeEnds();

protected:
    bool running() const { return state_ == VoiceState::Playing && pitch_ > 0; }
    int64_t clampFrame(int64_t frame) const;
    void finish();

    // The hooks below run under `mutex_`.
    // Get ready to play from `frame`, silent for now. The device starts `lead` frames further
    // on, so the position reported goes on from `frame` as soon as the sound is heard.
    virtual void queueFrom(int64_t frame, int64_t lead) = 0;
    // Frames a sound that moves or resumes starts ahead: what the device has buffered but not
    // yet played, so a track seeked beside a playing one lines up with it.
    virtual int64_t startLead() { return 0; }
    virtual void startLive() = 0;              // sound from `held_` (or the queued start) on
    virtual void suspend() = 0;                // keep the place, stop sounding
    virtual void halt() = 0;                   // drop everything queued
    virtual double live() = 0;                 // the position while running
    virtual void pitchChanged(bool wasRunning) = 0;
    virtual void loopChanged() = 0;
    virtual void serviceLive() = 0;

    std::mutex mutex_;
    std::shared_ptr<const SoundData> data_;
    VoiceState state_ = VoiceState::Stopped;
    double held_ = 0; // the position whenever the voice is not running
    float pitch_ = 1;
    bool looping_ = false;
    int64_t loopStart_ = 0;
    int ends_ = 0;
    bool queuedAhead_ = false; // a seek while paused queued from its lead on
};

} // namespace openfl
