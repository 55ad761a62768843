/*
 * Keeps the play, pause and stop state of one sounding voice and leaves the sounding itself to
 * hooks in a derived class. Public calls lock the mutex before reaching a hook, and it is not
 * recursive, so a hook must not call them back. While the voice runs its position comes from
 * live(); otherwise it is held_, which is saved before the voice is stilled.
 */
#include "openfl/media/Voice.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace openfl {

int64_t Voice::clampFrame(int64_t frame) const {
    return std::clamp<int64_t>(frame, 0, data_->frames());
}

void Voice::play(int64_t frame) {
    std::lock_guard lock(mutex_);
    halt();
    state_ = VoiceState::Playing;
    held_ = static_cast<double>(clampFrame(frame));
    queueFrom(clampFrame(frame), 0);
    queuedAhead_ = false;
    if (running()) startLive();
}

void Voice::stop() {
    std::lock_guard lock(mutex_);
    // Read before halt(), which drops the queue the position is worked out from.
    if (running()) held_ = live();
    halt();
    state_ = VoiceState::Stopped;
    queuedAhead_ = false;
    ends_ = 0; // a stopped sound never reports its end
}

void Voice::pause() {
    std::lock_guard lock(mutex_);
    if (state_ != VoiceState::Playing) return;
    if (running()) {
        held_ = live();
        suspend();
    }
    state_ = VoiceState::Paused;
}

void Voice::resume() {
    std::lock_guard lock(mutex_);
    if (state_ != VoiceState::Paused) return;
    state_ = VoiceState::Playing;
    if (!running()) return;
    // A seek while paused has already queued ahead.
    if (const int64_t lead = startLead(); lead > 0 && !queuedAhead_) {
        // Queued again further on: held at 1000 with a lead of 200, the device starts at 1200
        // while the position goes on from 1000.
        halt();
        queueFrom(static_cast<int64_t>(held_), lead);
    }
    queuedAhead_ = false;
    startLive();
}

void Voice::seek(int64_t frame) {
    std::lock_guard lock(mutex_);
    halt();
    held_ = static_cast<double>(clampFrame(frame));
    if (state_ == VoiceState::Stopped) return; // the next play starts from its own time
    queueFrom(clampFrame(frame), startLead());
    queuedAhead_ = !running();
    if (running()) startLive();
}

double Voice::position() {
    std::lock_guard lock(mutex_);
    return running() ? live() : held_;
}

VoiceState Voice::state() {
    std::lock_guard lock(mutex_);
    return state_;
}

void Voice::setLoop(bool looping, int64_t loopStart) {
    std::lock_guard lock(mutex_);
    // At most the last frame, so a pass is never empty: 500 in a 500-frame sound becomes 499. The
    // inner max keeps the range valid for a sound with no frames.
    loopStart = std::clamp<int64_t>(loopStart, 0, std::max<int64_t>(data_->frames() - 1, 0));
    if (looping == looping_ && loopStart == loopStart_) return;
    looping_ = looping;
    loopStart_ = loopStart;
    if (state_ != VoiceState::Stopped) loopChanged();
}

void Voice::setPitch(float pitch) {
    std::lock_guard lock(mutex_);
    const bool wasRunning = running();
    // Taken under the old pitch, which live() may use to work out the position.
    if (wasRunning) held_ = live();
    // Finite, so the clock it drives stays a number; NaN holds the voice like 0.
    pitch_ = std::isnan(pitch) ? 0.0f : std::clamp(pitch, 0.0f, std::numeric_limits<float>::max());
    pitchChanged(wasRunning);
}

void Voice::service() {
    std::lock_guard lock(mutex_);
    if (state_ != VoiceState::Stopped) serviceLive();
}

int Voice::takeEnds() {
    std::lock_guard lock(mutex_);
    return std::exchange(ends_, 0);
}

void Voice::finish() {
    // Called with the mutex already held. Unlike stop(), it leaves ends_ alone, so the final end
    // can still be collected.
    halt();
    state_ = VoiceState::Stopped;
    held_ = static_cast<double>(data_->frames());
}

} // namespace openfl
