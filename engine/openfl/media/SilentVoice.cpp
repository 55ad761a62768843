#include "openfl/media/SilentVoice.hpp"

#include <cmath>

namespace openfl {

double SilentVoice::unbounded() const {
    const std::chrono::duration<double> elapsed = Clock::now() - since_;
    return base_ + elapsed.count() * data_->rate() * pitch_;
}

void SilentVoice::startLive() {
    base_ = held_;
    since_ = Clock::now();
}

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
    if (!looping_ || span <= 0) {
        ++ends_;
        finish();
        return;
    }
    ends_ += 1 + static_cast<int>(std::floor((at - end) / span));
    held_ = static_cast<double>(loopStart_) + std::fmod(at - end, span);
    startLive();
}

} // namespace openfl
