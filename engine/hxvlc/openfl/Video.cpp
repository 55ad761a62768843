#include "hxvlc/openfl/Video.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "hx/Bind.hpp"
#include "hxvlc/util/Handle.hpp"
#include "sys/GameFolder.hpp"

#include <vlc/vlc.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

namespace hxvlc {

namespace {

enum Kind { Opening, Playing, Paused, Stopped, EndReached, Error, FormatSetup };

constexpr libvlc_event_type_t playerEvents[] = {
    libvlc_MediaPlayerOpening, libvlc_MediaPlayerPlaying,    libvlc_MediaPlayerPaused,
    libvlc_MediaPlayerStopped, libvlc_MediaPlayerEndReached, libvlc_MediaPlayerEncounteredError,
};

Kind kindOf(libvlc_event_type_t type) {
    switch (type) {
    case libvlc_MediaPlayerOpening:
        return Opening;
    case libvlc_MediaPlayerPlaying:
        return Playing;
    case libvlc_MediaPlayerPaused:
        return Paused;
    case libvlc_MediaPlayerStopped:
        return Stopped;
    case libvlc_MediaPlayerEndReached:
        return EndReached;
    default:
        return Error;
    }
}

// The videos with something to report (a player, or a failed load's error), in the order they
// got it. Never destroyed, so a video freed during exit can still leave it.
std::vector<Video*>& live() {
    static auto* videos = new std::vector<Video*>;
    return *videos;
}

void enlist(Video* video) {
    if (std::find(live().begin(), live().end(), video) == live().end()) live().push_back(video);
}

void followGameFrames() {
    static hx::Ref<hx::Function> pump = hx::function([](hx::Args) {
        Video::updateAll();
        return hx::Dynamic();
    });
    if (flixel::FlxG::signals && !flixel::FlxG::signals->preUpdate->has(pump))
        flixel::FlxG::signals->preUpdate->add(pump);
}

// Runs the stopping and freeing of released players on a thread of its own: stopping joins
// libVLC's decoder threads, some 15 ms that would stall the frame that drops a video (a warm-up
// drops its player as soon as the format is known). At exit it finishes what is queued, and
// from then on releases run at once.
class Releaser {
public:
    static void later(std::function<void()> release) {
        Releaser& releaser = get();
        std::unique_lock lock(releaser.lock_);
        if (releaser.exiting_) {
            lock.unlock();
            release();
            return;
        }
        releaser.queue_.push_back(std::move(release));
        releaser.wake_.notify_all();
    }
    // Waits until every queued release has run.
    static void drain() {
        Releaser& releaser = get();
        std::unique_lock lock(releaser.lock_);
        releaser.waitIdle(lock);
    }

private:
    // Never destroyed: videos may still be dropped while the program's statics go.
    static Releaser& get() {
        static Releaser* releaser = new Releaser;
        return *releaser;
    }
    Releaser() {
        std::thread worker([this] { run(); });
        workerId_ = worker.get_id();
        worker.detach();
        std::atexit([] { get().finish(); });
    }
    void run() {
        std::unique_lock lock(lock_);
        for (;;) {
            wake_.wait(lock, [this] { return !queue_.empty(); });
            std::function<void()> release = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            lock.unlock();
            release();
            lock.lock();
            busy_ = false;
            wake_.notify_all();
        }
    }
    void finish() {
        std::unique_lock lock(lock_);
        exiting_ = true;
        waitIdle(lock);
    }
    void waitIdle(std::unique_lock<std::mutex>& lock) {
        if (std::this_thread::get_id() == workerId_) return; // called from a release: nothing to wait for
        wake_.wait(lock, [this] { return queue_.empty() && !busy_; });
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool exiting_ = false;
    std::thread::id workerId_;
};

} // namespace

// libVLC writes each picture into one of two frames between lock and display; display makes it
// the newest, and the main thread swaps the newest into the bitmap's pixels under the lock. No
// picture is copied, none is seen half-written, and the frame the bitmap holds is never written.
struct Video::Bridge {
    libvlc_media_player_t* player = nullptr; // knows the picture's visible size
    std::mutex frameLock;
    std::vector<uint32_t> frames[2]; // `width` × `height` words each, row by row
    int writing = -1;                // the frame libVLC has locked and not shown yet
    int newest = -1;                 // the frame shown last and not yet taken by the bitmap
    unsigned width = 0;
    unsigned height = 0;
    static constexpr unsigned maxSide = 4096; // 4K; a picture past it is a broken or hostile file
    std::atomic<bool> refused{false};

    std::mutex eventLock;
    std::vector<Kind> events;

    void push(Kind kind) {
        std::lock_guard lock(eventLock);
        events.push_back(kind);
    }
    std::vector<Kind> take() {
        std::lock_guard lock(eventLock);
        return std::exchange(events, {});
    }

    // libVLC's threads call these: no exception may unwind into the library.
    static void onEvent(const libvlc_event_t* event, void* self) noexcept {
        shielded("an event", [&] { static_cast<Bridge*>(self)->push(kindOf(event->type)); });
    }
    static unsigned onFormat(void** opaque, char* chroma, unsigned* width, unsigned* height, unsigned* pitches,
                             unsigned* lines) noexcept {
        unsigned buffers = 0;
        shielded("the picture format", [&] { buffers = static_cast<Bridge*>(*opaque)->format(chroma, width, height, pitches, lines); });
        return buffers;
    }
    static void* onLock(void* opaque, void** planes) noexcept {
        auto* self = static_cast<Bridge*>(opaque);
        std::lock_guard lock(self->frameLock);
        self->writing = self->newest == 0 ? 1 : 0;
        planes[0] = self->frames[self->writing].data();
        return nullptr;
    }
    static void onDisplay(void* opaque, void*) noexcept {
        auto* self = static_cast<Bridge*>(opaque);
        std::lock_guard lock(self->frameLock);
        if (self->writing >= 0) self->newest = std::exchange(self->writing, -1); // else shown again: nothing new
    }

    template <class F> static void shielded(const char* what, F&& step) {
        try {
            step();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Video: %s failed: %s\n", what, e.what());
        } catch (...) {
            std::fprintf(stderr, "Video: %s failed\n", what);
        }
    }

    // 0 refuses the picture (libVLC then plays no video for it).
    unsigned format(char* chroma, unsigned* width, unsigned* height, unsigned* pitches, unsigned* lines) {
        // The size offered is the decoder's buffer, padded to whole macroblocks and more; taken as
        // it is, libVLC stretches the picture over the padding.
        unsigned w = 0, h = 0;
        if (libvlc_video_get_size(player, 0, &w, &h) == 0 && w > 0 && h > 0) {
            *width = w;
            *height = h;
        }
        // A broken or hostile file can claim any size: no frame buffer is made for a picture
        // beyond what a texture can hold.
        if (*width == 0 || *height == 0 || *width > maxSide || *height > maxSide) {
            // libVLC asks again for each picture: one report is enough.
            if (!refused.exchange(true)) {
                std::fprintf(stderr, "Video: refused a picture of %u x %u\n", *width, *height);
                push(Error);
            }
            return 0;
        }
        // Bytes B, G, R, A: the bitmap's ARGB words, with the alpha set (RV32 leaves it undefined).
        std::memcpy(chroma, "BGRA", 4);
        // Unpadded, so a frame is exactly the bitmap's pixels.
        pitches[0] = *width * 4;
        lines[0] = *height;
        {
            std::lock_guard lock(frameLock);
            this->width = *width;
            this->height = *height;
            for (std::vector<uint32_t>& frame : frames)
                frame.assign(static_cast<size_t>(*width) * *height, 0xFF000000u);
            writing = newest = -1;
        }
        push(FormatSetup);
        return 1; // one picture buffer: libVLC locks the next picture only after the last is done
    }
};

Video::Video(bool smoothing) : openfl::Bitmap(nullptr, smoothing), bridge_(std::make_unique<Bridge>()) {}

Video::~Video() {
    dispose();
}

bool Video::createPlayer() {
    libvlc_instance_t* vlc = Handle::instance();
    if (!vlc) return false;
    player_ = libvlc_media_player_new(vlc);
    if (!player_) return false;
    bridge_->player = player_;
    libvlc_video_set_callbacks(player_, &Bridge::onLock, nullptr, &Bridge::onDisplay, bridge_.get());
    libvlc_video_set_format_callbacks(player_, &Bridge::onFormat, nullptr);
    libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
    for (libvlc_event_type_t type : playerEvents)
        libvlc_event_attach(events, type, &Bridge::onEvent, bridge_.get());
    enlist(this);
    followGameFrames();
    return true;
}

bool Video::load(const hx::String& location, const std::vector<hx::String>& options) {
    location_ = location;
    shownPicture_ = false;
    bridge_->refused = false;
    const std::string where(location.view());
    const bool url = where.find("://") != std::string::npos;
    // Web streams, or files inside the game's folder: a file:// address is no way around that.
    const bool allowed = url ? flixel::FlxG::isWebAddress(location) : sys::GameFolder::admits(where, "Video");
    std::error_code ec;
    libvlc_media_t* media = nullptr;
    if (!where.empty() && allowed && (url || std::filesystem::is_regular_file(where, ec)) &&
        (player_ || createPlayer())) {
        libvlc_instance_t* vlc = Handle::instance();
        media = url ? libvlc_media_new_location(vlc, where.c_str()) : libvlc_media_new_path(vlc, where.c_str());
    }
    if (!media) {
        bridge_->push(Error);
        enlist(this);
        followGameFrames();
        return false;
    }
    for (const hx::String& option : options)
        if (!option.view().empty()) libvlc_media_add_option(media, std::string(option.view()).c_str());
    libvlc_media_player_set_media(player_, media);
    libvlc_media_release(media);
    return true;
}

bool Video::play() {
    if (!player_) return false;
    libvlc_media_t* media = libvlc_media_player_get_media(player_);
    if (!media) return false;
    libvlc_media_release(media);
    const libvlc_state_t state = libvlc_media_player_get_state(player_);
    if (state == libvlc_Ended || state == libvlc_Error) libvlc_media_player_stop(player_);
    return libvlc_media_player_play(player_) == 0;
}

void Video::stop() {
    if (player_) libvlc_media_player_stop(player_);
}

void Video::pause() {
    if (player_) libvlc_media_player_set_pause(player_, 1);
}

void Video::resume() {
    if (player_) libvlc_media_player_set_pause(player_, 0);
}

void Video::togglePaused() {
    if (player_) libvlc_media_player_pause(player_);
}

void Video::awaitReleases() {
    Releaser::drain();
}

void Video::dispose() {
    if (player_) {
        // Detached first, so stopping raises nothing. The decoder may write frames until the
        // stop returns, so the bridge goes with the player.
        libvlc_event_manager_t* events = libvlc_media_player_event_manager(player_);
        for (libvlc_event_type_t type : playerEvents)
            libvlc_event_detach(events, type, &Bridge::onEvent, bridge_.get());
        Releaser::later([player = std::exchange(player_, nullptr), bridge = bridge_.release()] {
            libvlc_media_player_stop(player);
            libvlc_media_player_release(player);
            delete bridge;
        });
    }
    std::erase(live(), this);
    // Focus listeners name this object by address: none may outlive the player.
    if (flixel::FlxG::signals) {
        flixel::FlxG::signals->focusLost->remove(this, &Video::pause);
        flixel::FlxG::signals->focusGained->remove(this, &Video::resume);
    }
    bridge_ = std::make_unique<Bridge>();
    bitmapData = nullptr;
}

void Video::updateAll() {
    std::vector<hx::Ref<Video>> videos(live().begin(), live().end()); // updates may dispose any of them
    for (const hx::Ref<Video>& video : videos)
        video->update();
}

void Video::update() {
    hx::Ref<Video> keep(this); // a listener may drop the last other reference
    uploadFrame();
    for (Kind kind : bridge_->take()) {
        raise(kind);
        if (!player_) break; // disposed by a listener: what was queued is moot
    }
}

void Video::raise(int kind) {
    switch (kind) {
    case Opening:
        onOpening->dispatch();
        break;
    case Playing:
        onPlaying->dispatch();
        break;
    case Paused:
        onPaused->dispatch();
        break;
    case Stopped:
        onStopped->dispatch();
        break;
    case EndReached:
        // A file that ends before its first picture is broken, or no video at all.
        if (!shownPicture_) warn("ended before its first picture");
        onEndReached->dispatch();
        break;
    case Error:
        warn("could not be played");
        onEncounteredError->dispatch();
        break;
    case FormatSetup: {
        const int w = get_formatWidth(), h = get_formatHeight();
        if (!bitmapData || bitmapData->get_width() != w || bitmapData->get_height() != h)
            bitmapData = hx::make<openfl::BitmapData>(w, h, false, 0xFF000000);
        uploadFrame();
        shownPicture_ = true;
        onFormatSetup->dispatch();
        break;
    }
    }
}

void Video::warn(const char* what) const {
    if (flixel::FlxG::log) flixel::FlxG::log->warn(hx::Dynamic("Video " + location_.str() + " " + what));
}

void Video::uploadFrame() {
    std::lock_guard lock(bridge_->frameLock);
    // Before FormatSetup the bitmap has the old size and the swap is refused: the frame waits.
    if (bridge_->newest >= 0 && bitmapData && bitmapData->swapPixels(bridge_->frames[bridge_->newest]))
        bridge_->newest = -1;
}

int64_t Video::get_time() const {
    return player_ ? libvlc_media_player_get_time(player_) : -1;
}

int64_t Video::set_time(int64_t ms) {
    if (player_) libvlc_media_player_set_time(player_, ms);
    return ms;
}

double Video::get_position() const {
    return player_ ? libvlc_media_player_get_position(player_) : -1.0;
}

double Video::set_position(double position) {
    if (player_) libvlc_media_player_set_position(player_, static_cast<float>(position));
    return position;
}

int64_t Video::get_length() const {
    return player_ ? libvlc_media_player_get_length(player_) : -1;
}

int Video::get_formatWidth() const {
    std::lock_guard lock(bridge_->frameLock);
    return static_cast<int>(bridge_->width);
}

int Video::get_formatHeight() const {
    std::lock_guard lock(bridge_->frameLock);
    return static_cast<int>(bridge_->height);
}

bool Video::get_isPlaying() const {
    return player_ && libvlc_media_player_is_playing(player_);
}

int Video::get_volume() const {
    return player_ ? libvlc_audio_get_volume(player_) : -1;
}

int Video::set_volume(int volume) {
    volume = std::clamp(volume, 0, 200);
    if (player_) libvlc_audio_set_volume(player_, volume);
    return volume;
}

bool Video::get_mute() const {
    return player_ && libvlc_audio_get_mute(player_) == 1;
}

bool Video::set_mute(bool mute) {
    if (player_) libvlc_audio_set_mute(player_, mute);
    return mute;
}

double Video::get_rate() const {
    return player_ ? libvlc_media_player_get_rate(player_) : 1.0;
}

double Video::set_rate(double rate) {
    if (player_) libvlc_media_player_set_rate(player_, static_cast<float>(rate));
    return rate;
}

HX_REGISTER {
    hx::bind<Video>("hxvlc.openfl.Video")
        .extends<openfl::Bitmap>()
        .constructor<bool>(hx::arg("smoothing") = true)
        .method("load", &Video::load, hx::arg("location"), hx::arg("options") = nullptr)
        .method("play", &Video::play)
        .method("stop", &Video::stop)
        .method("pause", &Video::pause)
        .method("resume", &Video::resume)
        .method("togglePaused", &Video::togglePaused)
        .method("dispose", &Video::dispose)
        .method("update", &Video::update)
        .staticMethod("updateAll", &Video::updateAll)
        .prop("time", &Video::get_time, &Video::set_time)
        .prop("position", &Video::get_position, &Video::set_position)
        .prop("length", &Video::get_length)
        .prop("formatWidth", &Video::get_formatWidth)
        .prop("formatHeight", &Video::get_formatHeight)
        .prop("isPlaying", &Video::get_isPlaying)
        .prop("volume", &Video::get_volume, &Video::set_volume)
        .prop("mute", &Video::get_mute, &Video::set_mute)
        .prop("rate", &Video::get_rate, &Video::set_rate)
        .var("onOpening", &Video::onOpening)
        .var("onPlaying", &Video::onPlaying)
        .var("onPaused", &Video::onPaused)
        .var("onStopped", &Video::onStopped)
        .var("onEndReached", &Video::onEndReached)
        .var("onEncounteredError", &Video::onEncounteredError)
        .var("onFormatSetup", &Video::onFormatSetup);
}

} // namespace hxvlc
