#pragma once
// One playing instance of a Sound (one OpenAL source). Its position follows the audio
// device, so a song clock built on it stays with what is heard.
// Main thread only; call updateAll() once a frame to deliver the completion callbacks.
#include "hx/Class.hpp"

#include <functional>
#include <memory>

namespace openfl {

class Sound;
class Voice;

class SoundChannel : public hx::Object {
    HX_CLASS(SoundChannel, hx::Object)
    // Refills, then runs `onComplete` once for every end reached since the last call
    // (a looping channel ends once per pass). A channel keeps itself alive while it plays.
    static void updateAll();

    ~SoundChannel() override;

    const hx::Ref<Sound>& get_sound() const { return sound_; }

    // (Re)starts from `startTime` in milliseconds.
    void play(double startTime = 0);
    // Halts without a completion; the position stays where it stopped.
    void stop();
    void pause();
    void resume();
    bool get_playing() const;
    bool get_paused() const;

    // Milliseconds into the sound; set works while playing, paused or stopped.
    double get_position() const;
    void set_position(double ms);

    double get_volume() const { return volume_; }
    void set_volume(double volume);
    // -1 left to 1 right.
    double get_pan() const { return pan_; }
    void set_pan(double pan);
    // The playback rate (speed and pitch together); 0 holds the sound still.
    double get_pitch() const { return pitch_; }
    void set_pitch(double pitch);

    bool get_looped() const { return looped_; }
    void set_looped(bool looped);
    double get_loopTime() const { return loopTime_; }
    void set_loopTime(double ms);

    std::function<void()> onComplete;

private:
    friend class Sound;
    explicit SoundChannel(hx::Ref<Sound> sound);
    int64_t toFrame(double ms) const;

    hx::Ref<Sound> sound_;
    std::shared_ptr<Voice> voice_;
    hx::Ref<SoundChannel> self_; // set while playing, so a fire-and-forget sound plays out
    double volume_ = 1;
    double pan_ = 0;
    double pitch_ = 1;
    bool looped_ = false;
    double loopTime_ = 0;
};

} // namespace openfl
