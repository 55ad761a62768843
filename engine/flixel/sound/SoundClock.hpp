#pragma once
// A sound's position as a smooth clock. The device reports the position in mixer-period
// steps, each one true only at the moment of its mix; read raw, a song clock would stand
// still and then jump. This clock runs on the steady clock at the playback rate and follows
// the tops of those steps: a report ahead of it draws it up at no more than twice the playback
// rate, so it never leaps, and otherwise it sinks toward the reports at a bounded rate per
// second of real time. So two sounds mixed together
// read the same time however often each is read, and whatever the mixer's period. It never
// runs backwards while the sound plays on; a start, seek or loop snaps it, and it holds
// while a just-started or stalled device has not moved.
#include "lime/system/TimeSource.hpp"

namespace flixel {

class SoundClock {
public:
    using Clock = lime::TimeSource::Clock;

    // Jump to `ms` (a start, seek, resume or loop); held there until the device moves on.
    void reset(double ms, Clock::time_point now = lime::TimeSource::now());
    // The smoothed position for the device's `deviceMs`, while playing at `rate`.
    double read(double deviceMs, double rate, Clock::time_point now = lime::TimeSource::now());

private:
    double ms_ = 0;
    Clock::time_point at_ = lime::TimeSource::now();
    bool waiting_ = true;
};

} // namespace flixel
