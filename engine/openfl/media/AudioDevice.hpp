#pragma once
// The process's one OpenAL device and context, opened on first use. When no device
// opens, `available()` is false and sounds run silently on the wall clock.
#include "openfl/media/AudioPump.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

namespace openfl {

class AudioDevice {
public:
    static AudioDevice& get();

    // Mixes into memory instead of a sound card, driven by render(): for offline checks
    // of what was mixed. Only before anything has touched audio; false otherwise.
    static bool useLoopback(int rate);

    bool available() const { return context_ != nullptr; }
    bool stereoAngles() const { return stereoAngles_; }
    AudioPump& pump() { return pump_; }

    // Queue-relative play offset of a source in seconds, less what is still buffered
    // in the device when the latency extension is there.
    double playOffset(ALuint source, float pitch) const;

    // Seconds a sound that moves or resumes beside playing ones starts ahead, so it is heard
    // in step with them: the device's latency, less half a mixing period, as the time it is
    // moved to is a smoothed clock's, up to one period past the device's last mix.
    // 0 without the latency extensions.
    double startLead() const;

    // Loopback only: mixes `frames` stereo float frames into `out`.
    void render(float* out, int frames);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    explicit AudioDevice(int loopbackRate);
    bool openOutput();
    bool openLoopback(int rate);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool stereoAngles_ = false;
    LPALGETSOURCEDVSOFT sourcedv_ = nullptr;
    LPALCGETINTEGER64VSOFT deviceInt64_ = nullptr;
    double period_ = 0; // seconds of one mix
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    AudioPump pump_;
};

} // namespace openfl
