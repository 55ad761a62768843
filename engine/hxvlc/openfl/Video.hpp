#pragma once
// A libVLC player shown as a Bitmap. libVLC decodes on its own threads into CPU frames;
// update() swaps the newest frame into bitmapData and raises the player's events on the main
// thread.
// Every video that has a player or a failed load to report is updated once per game frame
// (FlxG.signals.preUpdate), whether it is drawn, held by a sprite or held by nothing, so its
// events never wait for an owner.
// Once disposed, every control is a no-op, so a focus listener left behind is harmless.
#include "hx/Class.hpp"
#include "hxvlc/util/VideoEvent.hpp"
#include "openfl/display/Bitmap.hpp"

#include <cstdint>
#include <memory>
#include <vector>

struct libvlc_media_player_t;

namespace hxvlc {

class Video : public openfl::Bitmap {
    HX_CLASS(Video, openfl::Bitmap)
    explicit Video(bool smoothing = true);
    ~Video() override;

    // Opens a file path (or a URL with "://") with libVLC media options such as ":no-audio" and
    // ":input-repeat=65535". A missing file or an unusable libVLC gives false and queues
    // onEncounteredError; a file that fails later raises it from the player.
    virtual bool load(const hx::String& location, const std::vector<hx::String>& options = {});
    // Starts (or, after the end, restarts) the loaded media; false when nothing is loaded.
    virtual bool play();
    virtual void stop();
    virtual void pause();
    virtual void resume();
    void togglePaused();
    // Stops decoding, releases the player, frees the frame buffers and bitmap, and takes the
    // player's pause and resume off the focus signals. Nothing is raised after it; the player's
    // stop and release finish on a helper thread, so the caller does not wait for libVLC's.
    virtual void dispose();
    // Waits until every disposed player is stopped and released.
    static void awaitReleases();

    // Uploads the newest frame and raises the queued events. Listeners may dispose the video.
    void update();
    // update() on every video that has a player or a failed load to report.
    static void updateAll();

    // Milliseconds; -1 when nothing is loaded.
    int64_t get_time() const;
    int64_t set_time(int64_t ms);
    // 0..1 of the length.
    double get_position() const;
    double set_position(double position);
    int64_t get_length() const;
    // The picture's visible size (not the decoder's padded buffer), 0 until onFormatSetup.
    int get_formatWidth() const;
    int get_formatHeight() const;
    bool get_isPlaying() const;
    // 0..100 percent (libVLC allows up to 200).
    int get_volume() const;
    int set_volume(int volume);
    bool get_mute() const;
    bool set_mute(bool mute);
    double get_rate() const;
    double set_rate(double rate);

    hx::Ref<VideoEvent> onOpening = hx::make<VideoEvent>();
    hx::Ref<VideoEvent> onPlaying = hx::make<VideoEvent>();
    hx::Ref<VideoEvent> onPaused = hx::make<VideoEvent>();
    hx::Ref<VideoEvent> onStopped = hx::make<VideoEvent>();
    hx::Ref<VideoEvent> onEndReached = hx::make<VideoEvent>();
    hx::Ref<VideoEvent> onEncounteredError = hx::make<VideoEvent>();
    // The frame size is known and bitmapData has it.
    hx::Ref<VideoEvent> onFormatSetup = hx::make<VideoEvent>();

private:
    // What libVLC's threads hand over: frames and events (Video.cpp).
    struct Bridge;

    bool createPlayer();
    void uploadFrame();
    void raise(int kind);
    // A warning in the engine log that names the file.
    void warn(const char* what) const;

    libvlc_media_player_t* player_ = nullptr;
    std::unique_ptr<Bridge> bridge_;
    hx::String location_;
    bool shownPicture_ = false;
};

} // namespace hxvlc
