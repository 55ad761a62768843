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
    // Milliseconds on the scale of key-event stamps: SDL's ticks, or the held instant's.
    static uint32_t ticks();
    // Every read gives `at` until the next hold or the release.
    static void hold(Clock::time_point at);
    static void release();
    static bool held() { return held_; }

private:
    static inline bool held_ = false;
    static inline Clock::time_point at_{};
};

} // namespace lime
