#pragma once
// The process's one libVLC instance, made on first use and kept until exit.
struct libvlc_instance_t;

namespace hxvlc {

class Handle {
public:
    // With `noAudio` (or when the engine's own audio runs on the null device, ALSOFT_DRIVERS=null)
    // the instance mixes into a dummy output, so no sound device is opened. Only the first call
    // decides; null when libVLC cannot start.
    static libvlc_instance_t* instance(bool noAudio = false);
    // Starts the instance ahead of the first video; false when libVLC cannot start.
    static bool init(bool noAudio = false);
    static bool get_loaded();
};

} // namespace hxvlc
