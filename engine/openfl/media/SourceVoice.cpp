#include "openfl/media/SourceVoice.hpp"

#include "openfl/media/AudioDevice.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace openfl {

namespace {
constexpr int64_t STREAM_CHUNK = 8192; // frames per stream buffer
constexpr int STREAM_RING = 4;         // about 0.7 s queued at 44.1 kHz
constexpr double LOOP_LEAD_SECONDS = 0.5;
} // namespace

std::shared_ptr<SourceVoice> SourceVoice::create(std::shared_ptr<const SoundData> data) {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return std::shared_ptr<SourceVoice>(new SourceVoice(std::move(data), source));
}

SourceVoice::SourceVoice(std::shared_ptr<const SoundData> data, ALuint source)
    : Voice(std::move(data)), source_(source) {
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 0);
    if (data_->streamed()) {
        ring_.resize(STREAM_RING);
        alGenBuffers(STREAM_RING, ring_.data());
        owned_ = ring_;
    }
}

SourceVoice::~SourceVoice() {
    alSourceStop(source_);
    alDeleteSources(1, &source_);
    if (!owned_.empty()) alDeleteBuffers(static_cast<ALsizei>(owned_.size()), owned_.data());
    if (tail_) alDeleteBuffers(1, &tail_);
}

void SourceVoice::setGain(float gain) {
    alSourcef(source_, AL_GAIN, std::max(gain, 0.0f));
}

void SourceVoice::setPan(float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    if (data_->channels() == 1) {
        alSource3f(source_, AL_POSITION, pan, 0, -std::sqrt(1 - pan * pan));
        return;
    }
    if (!AudioDevice::get().stereoAngles()) return;
    // Swing both speakers of a stereo sound toward one side (they sit at +-30 degrees).
    constexpr float PI = std::numbers::pi_v<float>;
    const float side = std::abs(pan);
    const float near = PI / 6 + side * PI / 3, far = -PI / 6 + side * 2 * PI / 3;
    const ALfloat angles[2] = {pan >= 0 ? -far : near, pan >= 0 ? -near : far};
    alSourcefv(source_, AL_STEREO_ANGLES, angles);
}

ALint SourceVoice::sourceState() const {
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state;
}

int64_t SourceVoice::startLead() {
    return std::llround(AudioDevice::get().startLead() * pitch_ * data_->rate());
}

void SourceVoice::queueFrom(int64_t frame, int64_t lead) {
    // Until the device has played out what it holds, the position stays at the start.
    lastSerial_ = serial_ + 1;
    lastPos_ = static_cast<double>(frame);
    lastEnded_ = false;
    exhausted_ = false;
    frame = clampFrame(frame + lead);
    if (!data_->streamed()) {
        if (frame >= data_->frames()) {
            if (!looping_) {
                exhausted_ = true;
                return;
            }
            frame = loopStart_;
            lastPos_ = static_cast<double>(frame);
        }
        enqueue(data_->buffer(), 0, data_->frames(), true);
        alSourcei(source_, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    } else {
        if (!decoder_) decoder_ = data_->openDecoder();
        if (!decoder_ || !decoder_->seek(frame)) {
            exhausted_ = true;
            return;
        }
        next_ = frame;
    }
    refill();
}

void SourceVoice::startLive() {
    alSourcePlay(source_);
}

void SourceVoice::suspend() {
    alSourcePause(source_);
}

void SourceVoice::halt() {
    // Rewinding (not just stopping) leaves the source initial, so buffers queued while
    // paused are not taken for played.
    alSourceStop(source_);
    alSourceRewind(source_);
    alSourcei(source_, AL_BUFFER, 0);
    for (const auto& p : queued_)
        if (isRing(p.buffer)) ring_.push_back(p.buffer);
    queued_.clear();
    played_.reset();
    exhausted_ = true;
}

double SourceVoice::live() {
    if (queued_.empty()) return held_;
    const ALint state = sourceState();
    if (state == AL_INITIAL) return held_;
    double at = 0;
    uint64_t serial = queued_.back().serial;
    if (state == AL_STOPPED) {
        at = static_cast<double>(queued_.back().start + queued_.back().frames);
    } else {
        double offset = AudioDevice::get().playOffset(source_, pitch_) * data_->rate();
        if (offset < 0 && played_) {
            // Heard now is still the piece that just left the source.
            at = static_cast<double>(played_->start) + std::max(static_cast<double>(played_->frames) + offset, 0.0);
            serial = played_->serial;
        } else {
            for (const auto& p : queued_) {
                if (offset < static_cast<double>(p.frames) || p.serial == queued_.back().serial) {
                    // Below the first piece's start only until a fresh start is heard: the
                    // check below holds the position there.
                    at = static_cast<double>(p.start) + std::min(offset, static_cast<double>(p.frames));
                    serial = p.serial;
                    break;
                }
                offset -= static_cast<double>(p.frames);
            }
        }
    }
    if (serial < lastSerial_ || (serial == lastSerial_ && at < lastPos_)) return lastPos_;
    lastSerial_ = serial;
    lastPos_ = at;
    return at;
}

void SourceVoice::pitchChanged(bool wasRunning) {
    if (pitch_ > 0) alSourcef(source_, AL_PITCH, pitch_);
    if (wasRunning && !running())
        suspend();
    else if (!wasRunning && running())
        startLive();
}

void SourceVoice::loopChanged() {
    if (queued_.empty()) return;
    const bool wrapQueued =
        std::any_of(queued_.begin(), queued_.end() - 1, [](const Piece& p) { return p.endsSound; }) ||
        std::any_of(queued_.begin(), queued_.end(), [this](const Piece& p) { return tail_ && p.buffer == tail_; });
    if (wrapQueued) {
        // Pieces past an end were cut for the old loop: cut them again from here.
        const auto at = static_cast<int64_t>(running() ? live() : held_);
        halt();
        held_ = static_cast<double>(at);
        queueFrom(at, 0);
        if (running()) startLive();
        return;
    }
    if (!queued_.back().endsSound) return; // the end is not decoded yet; it will follow the new rule
    exhausted_ = !looping_;
    if (looping_ && decoder_ && decoder_->seek(loopStart_)) next_ = loopStart_;
}

void SourceVoice::serviceLive() {
    unqueueProcessed();
    const size_t played = queued_.size();
    refill();
    if (!running() || sourceState() != AL_STOPPED) return;
    // The queue ran dry. What was queued before this pass has played out, whether the
    // source stopped before or after the unqueue above; what refill just added has not.
    if (played > 0) {
        popPlayed(played);
        refill();
    }
    if (!queued_.empty()) {
        alSourcePlay(source_);
        return;
    }
    if (!exhausted_) return;
    if (!lastEnded_) ++ends_;
    finish();
}

void SourceVoice::unqueueProcessed() {
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    processed = std::min<ALint>(processed, static_cast<ALint>(queued_.size()));
    if (processed <= 0) return;
    popPlayed(static_cast<size_t>(processed));
}

void SourceVoice::popPlayed(size_t count) {
    // The names go to a small array, a few at a time: steady playback allocates nothing.
    std::array<ALuint, 8> ids;
    for (size_t left = count; left > 0;) {
        const size_t n = std::min(left, ids.size());
        alSourceUnqueueBuffers(source_, static_cast<ALsizei>(n), ids.data());
        left -= n;
    }
    const auto played = queued_.begin() + static_cast<std::ptrdiff_t>(count);
    for (auto it = queued_.begin(); it != played; ++it) {
        const Piece& p = *it;
        played_ = p;
        lastEnded_ = p.endsSound;
        if (p.endsSound) ++ends_;
        if (isRing(p.buffer)) ring_.push_back(p.buffer);
    }
    // One erase for the lot: the vector shifts its rest once, not once per piece.
    queued_.erase(queued_.begin(), played);
}

void SourceVoice::refill() {
    if (data_->streamed()) {
        while (!exhausted_ && !ring_.empty())
            refillStream();
    } else {
        const double lead = LOOP_LEAD_SECONDS * data_->rate();
        while (!exhausted_ && (queued_.size() < 2 || static_cast<double>(queuedFrames()) < lead))
            refillStatic();
    }
}

void SourceVoice::refillStatic() {
    if (!looping_) {
        exhausted_ = true;
        return;
    }
    if (loopStart_ == 0)
        enqueue(data_->buffer(), 0, data_->frames(), true);
    else
        enqueue(tailBuffer(), loopStart_, data_->frames() - loopStart_, true);
}

void SourceVoice::refillStream() {
    const int channels = data_->channels();
    scratch_.resize(static_cast<size_t>(STREAM_CHUNK * channels));
    const int64_t got = std::max<int64_t>(decoder_->read(scratch_.data(), STREAM_CHUNK), 0);
    if (got > 0) {
        const ALuint buffer = ring_.back();
        ring_.pop_back();
        alBufferData(buffer, data_->format(), scratch_.data(), static_cast<ALsizei>(got * channels * sizeof(int16_t)),
                     data_->rate());
        enqueue(buffer, next_, got, got < STREAM_CHUNK);
        next_ += got;
    } else if (!queued_.empty()) {
        queued_.back().endsSound = true; // the length was a multiple of the chunk
    }
    if (got == STREAM_CHUNK) return;
    const bool progressed = got > 0 || next_ > loopStart_;
    if (looping_ && progressed && decoder_->seek(loopStart_))
        next_ = loopStart_;
    else
        exhausted_ = true;
}

void SourceVoice::enqueue(ALuint buffer, int64_t start, int64_t frames, bool endsSound) {
    alSourceQueueBuffers(source_, 1, &buffer);
    queued_.push_back({buffer, start, frames, endsSound, ++serial_});
}

ALuint SourceVoice::tailBuffer() {
    if (tail_ && tailStart_ == loopStart_) return tail_;
    if (tail_) alDeleteBuffers(1, &tail_); // not queued: a loop change requeues first
    const auto& samples = *data_->samples();
    const size_t from = static_cast<size_t>(loopStart_ * samples.channels);
    alGenBuffers(1, &tail_);
    alBufferData(tail_, data_->format(), samples.data.data() + from,
                 static_cast<ALsizei>((samples.data.size() - from) * sizeof(int16_t)), samples.rate);
    tailStart_ = loopStart_;
    return tail_;
}

bool SourceVoice::isRing(ALuint buffer) const {
    return buffer != data_->buffer() && buffer != tail_;
}

int64_t SourceVoice::queuedFrames() const {
    int64_t total = 0;
    for (const auto& p : queued_)
        total += p.frames;
    return total;
}

} // namespace openfl
