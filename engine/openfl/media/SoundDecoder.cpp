/*
 * Decodes a file or a byte block through libsndfile into 16-bit frames of one or two channels.
 * Opening chooses between libsndfile's own file access and the callbacks over memory, then settles
 * rate, channels and length. Both whole-sound readers go through the same read call, which drops
 * surplus channels. A handle and its cursor serve one thread at a time, so the sliced path opens a
 * reader per worker, and the workers share just the output vector, each writing its own range.
 */
#include "openfl/media/SoundDecoder.hpp"

#include "hx/Exception.hpp"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

namespace openfl {

namespace {

using Memory = SoundDecoder::Memory;

sf_count_t memLength(void* user) {
    return static_cast<sf_count_t>(static_cast<Memory*>(user)->bytes->size());
}

sf_count_t memSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<Memory*>(user);
    const auto size = static_cast<sf_count_t>(m->bytes->size());
    sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? size : 0;
    // Kept within the block, so reads never start outside it: with 1000 bytes and the cursor at
    // 990, moving 50 on stops at 1000.
    m->pos = std::clamp<sf_count_t>(base + offset, 0, size);
    return m->pos;
}

sf_count_t memRead(void* out, sf_count_t count, void* user) {
    auto* m = static_cast<Memory*>(user);
    const auto size = static_cast<sf_count_t>(m->bytes->size());
    // Near the end the read comes up short: 50 bytes asked at 990 of 1000 give 10, and the next
    // call gives 0, which libsndfile takes as the end.
    const sf_count_t n = std::clamp<sf_count_t>(size - m->pos, 0, count);
    std::copy_n(m->bytes->data() + m->pos, n, static_cast<uint8_t*>(out));
    m->pos += n;
    return n;
}

sf_count_t memWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t memTell(void* user) {
    return static_cast<Memory*>(user)->pos;
}

SF_VIRTUAL_IO memoryIo = {memLength, memSeek, memRead, memWrite, memTell};

// Reserved ahead of decoding at most this many frames (about 95 s at 44.1 kHz): a header may
// claim any length, and what is really there grows the buffer as it is read.
constexpr int64_t MAX_RESERVED_FRAMES = int64_t(1) << 22;

SNDFILE* openHandle(const SoundOrigin& origin, Memory& memory, SF_INFO& info) {
    if (!origin.bytes) return sf_open(origin.path.c_str(), SFM_READ, &info);
    // libsndfile keeps the pointer to this object until the handle is closed, so it must stay at
    // its address that long. Its shared pointer keeps the bytes alive too.
    memory = Memory{origin.bytes, 0};
    return sf_open_virtual(&memoryIo, SFM_READ, &info, &memory);
}

// Frames a stream really holds, by decoding it through on a reader of its own.
int64_t countFrames(const SoundOrigin& origin) {
    Memory memory;
    SF_INFO info{};
    SNDFILE* file = openHandle(origin, memory, info);
    if (!file) return 0;
    std::vector<short> scratch(static_cast<size_t>(4096) * static_cast<size_t>(info.channels));
    int64_t frames = 0;
    for (sf_count_t got; (got = sf_readf_short(file, scratch.data(), 4096)) > 0;)
        frames += got;
    sf_close(file);
    return frames;
}

[[noreturn]] void tooBig(const std::string& name) {
    hx::throwValue(hx::String("Sound: not enough memory to decode " + name));
}

} // namespace

std::unique_ptr<SoundDecoder> SoundDecoder::open(const SoundOrigin& origin, std::string& error, int64_t knownFrames) {
    std::unique_ptr<SoundDecoder> d(new SoundDecoder());
    d->name_ = origin.describe();
    SF_INFO info{};
    d->file_ = openHandle(origin, d->memory_, info);
    if (!d->file_) {
        // There is no handle to ask after a failed open; null asks for the error of the last open
        // instead.
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no audio in the file";
        // The destructor closes the handle that did open.
        return nullptr;
    }
    // Lossy codecs overshoot full scale a little: clip, rather than wrap around.
    sf_command(d->file_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    d->rate_ = info.samplerate;
    d->fileChannels_ = info.channels;
    d->outChannels_ = std::min(info.channels, 2);
    // A stream cut short (a truncated Ogg file) has no known length: the decoder answers
    // SF_COUNT_MAX, which is no length at all, so count what decodes instead.
    const bool told = info.frames >= 0 && info.frames != SF_COUNT_MAX;
    // A told length wins, then the caller's count, then counting. The count runs on a separate
    // handle, so this one is still at frame 0 afterwards.
    d->frames_ = told ? info.frames : knownFrames >= 0 ? knownFrames : countFrames(origin);
    d->exactSeek_ = told && (info.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG &&
                    (info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_VORBIS;
    return d;
}

SoundDecoder::~SoundDecoder() {
    if (file_) sf_close(file_);
}

int64_t SoundDecoder::read(int16_t* out, int64_t count) {
    if (fileChannels_ == outChannels_) return sf_readf_short(file_, out, count);
    // The scratch holds whole source frames, surplus channels included, and keeps its room between
    // calls.
    wide_.resize(static_cast<size_t>(count * fileChannels_));
    const int64_t got = sf_readf_short(file_, wide_.data(), count);
    // With six channels in and two out, the second sample of frame 2 goes from wide_[13] to
    // out[5].
    for (int64_t f = 0; f < got; ++f)
        for (int c = 0; c < outChannels_; ++c)
            out[f * outChannels_ + c] = wide_[f * fileChannels_ + c];
    return got;
}

SoundSamples SoundDecoder::readAll() {
    SoundSamples out;
    out.rate = rate_;
    out.channels = outChannels_;
    // The frame count is a hint only: MP3 lengths are estimates.
    constexpr int64_t CHUNK = 1 << 16;
    try {
        out.data.reserve(static_cast<size_t>(std::clamp<int64_t>(frames_, 0, MAX_RESERVED_FRAMES) * outChannels_));
        for (;;) {
            const size_t at = out.data.size();
            // Grown by a full chunk first because the read writes straight into the vector, then
            // trimmed to what came. 150000 frames arrive as 65536, 65536 and 18928, and the short
            // third read ends the loop. An exact multiple of the chunk takes one more read, which
            // gives 0.
            out.data.resize(at + CHUNK * outChannels_);
            const int64_t got = read(out.data.data() + at, CHUNK);
            out.data.resize(at + static_cast<size_t>(std::max<int64_t>(got, 0) * outChannels_));
            if (got < CHUNK) return out;
        }
    } catch (const std::bad_alloc&) {
        tooBig(name_);
    } catch (const std::length_error&) {
        tooBig(name_);
    }
}

SoundSamples SoundDecoder::readAllInParts(const SoundOrigin& origin, int parts) {
    if (!exactSeek_ || parts < 2 || frames_ < parts) return readAll();
    SoundSamples out;
    out.rate = rate_;
    out.channels = outChannels_;
    try {
        // Full size before any thread starts: growing later would move the storage under the
        // workers.
        out.data.resize(static_cast<size_t>(frames_) * outChannels_);
    } catch (const std::bad_alloc&) {
        tooBig(name_);
    } catch (const std::length_error&) {
        tooBig(name_);
    }
    // Cleared by whichever slice fails; it also stops further workers from being started.
    std::atomic<bool> whole{true};
    const auto decodePart = [&](SoundDecoder& reader, int part) {
        // One slice's end is the next one's begin by the same formula, so rounding leaves no gap
        // or overlap: 10 frames in 3 parts give 0-3, 3-6 and 6-10.
        const int64_t begin = frames_ * part / parts, end = frames_ * (part + 1) / parts;
        if (!reader.seek(begin) || reader.read(out.data.data() + begin * outChannels_, end - begin) != end - begin)
            whole = false;
    };
    std::vector<std::thread> workers;
    for (int part = 1; part < parts && whole; ++part) {
        try {
            // The part number is copied because the loop goes on changing it; the rest is shared
            // by reference and outlives the workers, which are joined below.
            workers.emplace_back([&, part] {
                std::string error;
                if (auto reader = open(origin, error, frames_)) decodePart(*reader, part);
                else whole = false;
            });
        } catch (const std::system_error&) {
            whole = false;
        }
    }
    if (whole) decodePart(*this, 0);
    // Joined even after a failure: the workers still use these locals, and destroying a joinable
    // thread ends the program. Only after this is the flag final.
    for (std::thread& worker : workers) worker.join();
    if (whole) return out;
    // A slice fell short of the told length: read it all the plain way.
    out = SoundSamples();
    // The first slice may have moved this reader, so it has to go back to the start. If it cannot,
    // the result is empty.
    if (!seek(0)) return out;
    return readAll();
}

bool SoundDecoder::seek(int64_t frame) {
    return sf_seek(file_, frame, SEEK_SET) >= 0;
}

} // namespace openfl
