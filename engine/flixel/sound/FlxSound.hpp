#pragma once
// One engine sound: an openfl Sound and the channel playing it, with the volume of its group
// and the global volume and mute applied. Empty (nothing loaded) it is silent, has length 0,
// and every call on it is harmless. Times are in milliseconds.
#include "flixel/FlxBasic.hpp"
#include "flixel/sound/SoundClock.hpp"
#include "hx/Dynamic.hpp"

#include <functional>
#include <memory>

namespace openfl {
class Sound;
class SoundChannel;
struct SoundSamples;
} // namespace openfl

namespace flixel {

class FlxSoundGroup;
class FlxTween;

class FlxSound : public FlxBasic {
    HX_CLASS(FlxSound, FlxBasic)
    FlxSound();
    ~FlxSound() override;

    // `sound` is an asset id, a file path or an openfl Sound. Whatever was loaded before goes.
    // A missing or undecodable file leaves the sound empty (with a trace line).
    hx::Ref<FlxSound> loadEmbedded(const hx::Dynamic& sound, bool looped = false, bool autoDestroy = false,
                                   std::function<void()> onComplete = nullptr);

    // Resumes a paused sound and leaves a playing one alone, unless `forceRestart`.
    // `endTime` (null: the end) makes the sound end there.
    hx::Ref<FlxSound> play(bool forceRestart = false, double startTime = 0, const hx::Dynamic& endTime = nullptr);
    hx::Ref<FlxSound> pause();
    hx::Ref<FlxSound> resume();
    // Halts without the completion callback; an autoDestroy sound is released.
    hx::Ref<FlxSound> stop();

    // Starts a stopped sound (a paused one resumes), cancels a running fade and moves the volume
    // linearly from `from` to `to`.
    hx::Ref<FlxSound> fadeIn(double duration = 1, double from = 0, double to = 1,
                             std::function<void(FlxTween*)> onComplete = nullptr);
    // From the present volume; the sound keeps playing.
    hx::Ref<FlxSound> fadeOut(double duration = 1, double to = 0, std::function<void(FlxTween*)> onComplete = nullptr);

    void update(double elapsed) override;
    void kill() override;
    void destroy() override;

    // Focus handling of FlxG.sound: pause what plays, resume it when focus comes back.
    void onFocusLost();
    void onFocus();

    double get_time();
    double set_time(double ms);
    double get_length() const;
    bool get_playing() const;
    bool get_paused() const { return paused_; }

    double get_volume() const { return volume_; }
    // Clamped to 0..1.
    double set_volume(double value);
    // The playback rate (speed and pitch together); 0 holds the sound still.
    double get_pitch() const { return pitch_; }
    double set_pitch(double value);
    double get_pan() const { return pan_; }
    double set_pan(double value);
    bool get_looped() const { return looped_; }
    bool set_looped(bool value);
    double get_loopTime() const { return loopTime_; }
    double set_loopTime(double ms);
    hx::Dynamic get_endTime() const;
    hx::Dynamic set_endTime(const hx::Dynamic& ms);

    hx::Ref<FlxSoundGroup> get_group() const;
    hx::Ref<FlxSoundGroup> set_group(hx::Ref<FlxSoundGroup> group);
    // Volume × group volume × global volume; 0 while muted.
    double getActualVolume() const;
    // Pushes volume, pan and pitch to the channel (after a group or global change).
    void updateTransform();

    // The loaded sound, null when empty; its whole decoded samples for the waveform.
    const hx::Ref<openfl::Sound>& sound() const { return sound_; }
    std::shared_ptr<const openfl::SoundSamples> get_buffer() const;

    // Runs only on a natural end (each pass of a looped sound), never after stop().
    std::function<void()> onComplete;
    // Kept across state switches (the music is).
    bool persist = false;
    // Released when it ends or stops.
    bool autoDestroy = false;
    hx::Ref<FlxTween> fadeTween;

private:
    friend class FlxSoundGroup;
    void startSound(double startTime);
    void releaseChannel();
    // Stops and rewinds; `release` destroys the sound afterwards.
    void cleanup(bool release);
    void reachedEnd();
    void cancelFade();
    void startFade(double duration, double from, double to, std::function<void(FlxTween*)> onComplete);

    hx::Ref<openfl::Sound> sound_;
    hx::Ref<openfl::SoundChannel> channel_;
    hx::Weak<FlxSoundGroup> group_;
    SoundClock clock_;
    double time_ = 0; // the position while not playing
    double volume_ = 1;
    double pitch_ = 1;
    double pan_ = 0;
    bool looped_ = false;
    double loopTime_ = 0;
    double endTime_ = -1; // below 0: none
    bool paused_ = false;
    bool resumeOnFocus_ = false;
};

} // namespace flixel
