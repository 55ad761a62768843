#pragma once
// The clock the engine's timing reads: the sound clocks, the no-device voice and the tick count
// that key-event stamps are compared with. A simulated run holds it at chosen instants, so a
// test or benchmark can play a song over a fake music clock; otherwise it is the steady clock.
#include <chrono>
#include <cstdint>

namespace lime {

class TimeSource {
public:
    using Clock = std::chrono::steady_clock;

    static Clock::time_point now() { return held_ ? at_ : Clock::now(); }
    // Milliseconds on the scale of key-event stamps: the whole milliseconds of now(), wrapping
    // at 32 bits. The steady clock is the monotonic clock X servers time input with.
    static uint32_t ticks() { return ticksAt(now()); }
    static uint32_t ticksAt(Clock::time_point at);
    // How long ago the millisecond a stamp names was, from its middle; 0 for a stamp not passed.
    static double msSince(uint32_t stamp);
    // Every read gives `at` until the next hold or the release.
    static void hold(Clock::time_point at);
    static void release();
    static bool held() { return held_; }

private:
    static inline bool held_ = false;
    static inline Clock::time_point at_{};
};

} // namespace lime
