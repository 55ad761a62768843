#pragma once
// Frames at a fixed rate over the engine's held time source. The music, the no-device voices and
// the key-event stamps all read that source, so a run plays out the same however long each frame
// takes to compute, and a key press can be stamped at the very instant it happens between frames.
#include "lime/system/TimeSource.hpp"

#include <chrono>
#include <cstdint>

namespace states_test {

class HeldClock {
public:
    using Clock = lime::TimeSource::Clock;

    explicit HeldClock(double fps) : fps_(fps) { lime::TimeSource::hold(at(0)); }
    ~HeldClock() { lime::TimeSource::release(); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;

    double frameSeconds() const { return 1 / fps_; }
    void nextFrame() { lime::TimeSource::hold(at(++frame_)); }

    // Whether the music, reading `musicMs` now at `pitch`, reaches `songMs` before the next frame.
    bool beforeNextFrame(double songMs, double musicMs, double pitch) const {
        return songMs <= musicMs + frameSeconds() * 1000 * pitch;
    }
    // The key stamp of the instant the music reaches `songMs`, as the platform would give it.
    uint32_t stampAt(double songMs, double musicMs, double pitch) const {
        const std::chrono::duration<double, std::milli> ahead((songMs - musicMs) / pitch);
        lime::TimeSource::hold(at(frame_) + std::chrono::duration_cast<Clock::duration>(ahead));
        const uint32_t stamp = lime::TimeSource::ticks();
        lime::TimeSource::hold(at(frame_));
        return stamp;
    }

private:
    // A fixed origin, so every run's stamps round the same way.
    Clock::time_point at(long frame) const {
        const std::chrono::duration<double> since(static_cast<double>(frame) / fps_);
        return Clock::time_point(std::chrono::hours(1)) + std::chrono::duration_cast<Clock::duration>(since);
    }

    double fps_;
    long frame_ = 0;
};

} // namespace states_test
