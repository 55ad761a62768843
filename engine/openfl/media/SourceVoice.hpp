#pragma once
// A voice on an OpenAL source. Short sounds queue their shared buffer (again for each
// loop pass, or a copy of the looped tail when the loop starts inside); long ones
// stream through a small ring of buffers filled from a decoder of their own.
// The position is the source's offset mapped through the queued pieces, so it follows
// the device and survives buffers being recycled.
#include "openfl/media/Voice.hpp"

#include <optional>
#include <vector>

namespace openfl {

class SourceVoice : public Voice {
public:
    // Null when the device has no source left to give.
    static std::shared_ptr<SourceVoice> create(std::shared_ptr<const SoundData> data);
    ~SourceVoice() override;

    void setGain(float gain) override;
    void setPan(float pan) override;

private:
    // One queued buffer and the part of the sound it holds.
    struct Piece {
        ALuint buffer;
        int64_t start;
        int64_t frames;
        bool endsSound;
        uint64_t serial;
    };

    SourceVoice(std::shared_ptr<const SoundData> data, ALuint source);

    void queueFrom(int64_t frame, int64_t lead) override;
    int64_t startLead() override;
    void startLive() override;
    void suspend() override;
    void halt() override;
    double live() override;
    void pitchChanged(bool wasRunning) override;
    void loopChanged() override;
    void serviceLive() override;

    ALint sourceState() const;
    void unqueueProcessed();
    // Takes the first `count` pieces off the source as played.
    void popPlayed(size_t count);
    void refill();
    void refillStatic();
    void refillStream();
    void enqueue(ALuint buffer, int64_t start, int64_t frames, bool endsSound);
    ALuint tailBuffer();
    bool isRing(ALuint buffer) const;
    int64_t queuedFrames() const;

    ALuint source_;
    // A handful at most; a vector keeps its room, where a deque takes and frees blocks as it moves.
    std::vector<Piece> queued_;
    std::vector<ALuint> ring_; // stream buffers not queued
    std::vector<ALuint> owned_;
    ALuint tail_ = 0;
    int64_t tailStart_ = -1;
    std::unique_ptr<SoundDecoder> decoder_;
    std::vector<int16_t> scratch_;
    int64_t next_ = 0; // the next frame a stream decodes
    bool exhausted_ = true;
    bool lastEnded_ = false; // whether the last piece played out was the sound's end
    uint64_t serial_ = 0;
    // The piece played out last: what is heard may still be in it after it left the source.
    std::optional<Piece> played_;
    // The last reported position and its piece, so device jitter never steps back.
    double lastPos_ = 0;
    uint64_t lastSerial_ = 0;
};

} // namespace openfl
