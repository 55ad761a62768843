#pragma once
// A sound's position as a smooth clock. The device reports the sample position in mixer-period
// steps; read raw, a song clock would stand still and then jump. Between reads this clock runs
// on the steady clock at the playback rate and is pulled gently toward the device's position,
// never backwards while the sound plays on; a seek or a loop snaps it, and a stalled device
// holds it.
#include <chrono>

namespace flixel {

class SoundClock {
public:
    // Jump to `ms` (a start, seek, pause or loop).
    void reset(double ms);
    // The smoothed position for the device's `deviceMs`, while playing at `rate`.
    double read(double deviceMs, double rate);

private:
    using Clock = std::chrono::steady_clock;
    double ms_ = 0;
    Clock::time_point at_ = Clock::now();
};

} // namespace flixel
