/*
 * Derives a play position from elapsed time instead of a device. `base_` and `since_` mark the
 * frame and moment the clock last started, so passing an end has to restart it.
 */
#include "openfl/media/SilentVoice.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace openfl {

double SilentVoice::unbounded() const {
    const std::chrono::duration<double> elapsed = lime::TimeSource::now() - since_;
    return base_ + elapsed.count() * data_->rate() * pitch_;
}

void SilentVoice::startLive() {
    base_ = held_;
    since_ = lime::TimeSource::now();
}

// Only reads the clock, wrapping the answer; serviceLive does the counting of ends. With a loop
// from 100 to 1000, an unbounded 1950 is 950 past the end, which wraps to 150.
double SilentVoice::live() {
    const double at = unbounded();
    const auto end = static_cast<double>(data_->frames());
    if (at < end) return at;
    const double span = end - static_cast<double>(loopStart_);
    return looping_ && span > 0 ? static_cast<double>(loopStart_) + std::fmod(at - end, span) : end;
}

void SilentVoice::pitchChanged(bool wasRunning) {
    if (running() || wasRunning) startLive();
}

void SilentVoice::serviceLive() {
    if (!running()) return;
    const double at = unbounded();
    const auto end = static_cast<double>(data_->frames());
    if (at < end) return;
    const double span = end - static_cast<double>(loopStart_);
    // A loop start at or past the end leaves nothing to repeat, so the sound finishes.
    if (!looping_ || span <= 0) {
        ++ends_;
        finish();
        return;
    }
    // An absurd pitch on a short loop passes more laps in one step than an Int counts.
    const double laps = 1 + std::floor((at - end) / span);
    // The same 1950 counts two ends: the first pass and one whole lap of 900.
    ends_ = static_cast<int>(std::min(ends_ + laps, static_cast<double>(std::numeric_limits<int>::max())));
    held_ = static_cast<double>(loopStart_) + std::fmod(at - end, span);
    startLive();
}

} // namespace openfl
