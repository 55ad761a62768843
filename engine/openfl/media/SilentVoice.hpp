#pragma once
// A voice with no device behind it: its clock runs on the engine's time source, so the game keeps
// time (and its songs end) on a machine without sound.
#include "openfl/media/Voice.hpp"

#include "lime/system/TimeSource.hpp"

namespace openfl {

class SilentVoice : public Voice {
public:
    using Voice::Voice;

    void setGain(float) override {}
    void setPan(float) override {}

private:
    // Frames since `base_` at the pitch, ignoring the sound's end.
    double unbounded() const;

    void queueFrom(int64_t, int64_t) override {}
    void startLive() override;
    void suspend() override {}
    void halt() override {}
    double live() override;
    void pitchChanged(bool wasRunning) override;
    void loopChanged() override {}
    void serviceLive() override;

    double base_ = 0;
    lime::TimeSource::Clock::time_point since_;
};

} // namespace openfl
