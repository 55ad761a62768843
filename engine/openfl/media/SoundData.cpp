/*
 * Turns a sound's origin into one shared object. A sound told to be longer than the limit keeps
 * only its origin and figures; a shorter one is decoded whole and, with a device present, uploaded
 * to an AL buffer. Having no samples is what marks a sound as streamed, and its voices come back
 * here for a decoder each.
 */
#include "openfl/media/SoundData.hpp"

#include "openfl/media/AudioDevice.hpp"

#include <cstdio>

namespace openfl {

std::shared_ptr<const SoundData> SoundData::load(SoundOrigin origin) {
    std::string error;
    auto decoder = SoundDecoder::open(origin, error);
    if (!decoder) {
        std::fprintf(stderr, "Sound: could not load %s: %s\n", origin.describe().c_str(), error.c_str());
        return nullptr;
    }
    std::shared_ptr<SoundData> d(new SoundData());
    d->origin_ = std::move(origin);
    d->rate_ = decoder->rate();
    d->channels_ = decoder->channels();
    d->frames_ = decoder->frames();
    // The limit itself still decodes whole: at 44100 Hz, 441000 frames load and 441001 stream.
    if (static_cast<double>(d->frames_) > STREAM_AFTER_SECONDS * d->rate_) return d;

    auto samples = std::make_shared<SoundSamples>(decoder->readAll());
    // The count really decoded replaces the told one, which may be an estimate.
    d->frames_ = samples->frames();
    if (d->frames_ == 0) {
        std::fprintf(stderr, "Sound: could not load %s: no audio in the file\n", d->origin_.describe().c_str());
        return nullptr;
    }
    if (AudioDevice::get().available()) {
        // Clears any older error, so the check below answers for this upload alone.
        alGetError();
        alGenBuffers(1, &d->buffer_);
        alBufferData(d->buffer_, d->format(), samples->data.data(), static_cast<ALsizei>(samples->byteLength()),
                     d->rate_);
        if (alGetError() != AL_NO_ERROR) {
            // Too big for the device: the sound stays silent rather than failing its caller.
            std::fprintf(stderr, "Sound: the device refused %s\n", d->origin_.describe().c_str());
            alDeleteBuffers(1, &d->buffer_);
            d->buffer_ = 0;
        }
    }
    d->samples_ = std::move(samples);
    return d;
}

SoundData::~SoundData() {
    if (buffer_) alDeleteBuffers(1, &buffer_);
}

std::unique_ptr<SoundDecoder> SoundData::openDecoder() const {
    std::string error;
    // Passing the known count spares another decode of the whole source when its length is not
    // told.
    auto decoder = SoundDecoder::open(origin_, error, frames_);
    if (!decoder) std::fprintf(stderr, "Sound: could not reopen %s: %s\n", origin_.describe().c_str(), error.c_str());
    return decoder;
}

} // namespace openfl
