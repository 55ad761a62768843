#include "openfl/media/AudioDevice.hpp"

#include <cstdio>

namespace openfl {

namespace {
int requestedLoopbackRate = 0;
bool opened = false;
} // namespace

AudioDevice& AudioDevice::get() {
    static AudioDevice device(requestedLoopbackRate);
    return device;
}

bool AudioDevice::useLoopback(int rate) {
    if (opened || rate <= 0) return false;
    requestedLoopbackRate = rate;
    return get().available();
}

AudioDevice::AudioDevice(int loopbackRate) {
    opened = true;
    if (!(loopbackRate > 0 ? openLoopback(loopbackRate) : openOutput())) {
        std::fprintf(stderr, "Sound: no audio device could be opened; sounds play silently\n");
        if (device_) alcCloseDevice(device_);
        device_ = nullptr;
        render_ = nullptr;
        return;
    }
    alcMakeContextCurrent(context_);
    if (alIsExtensionPresent("AL_SOFT_source_latency"))
        sourcedv_ = reinterpret_cast<LPALGETSOURCEDVSOFT>(alGetProcAddress("alGetSourcedvSOFT"));
    stereoAngles_ = alIsExtensionPresent("AL_EXT_STEREO_ANGLES");
    pump_.start();
}

bool AudioDevice::openOutput() {
    device_ = alcOpenDevice(nullptr);
    if (!device_) return false;
    context_ = alcCreateContext(device_, nullptr);
    return context_ != nullptr;
}

bool AudioDevice::openLoopback(int rate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render_ = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render_) return false;
    device_ = open(nullptr);
    if (!device_) return false;
    const ALCint attrs[] = {
        ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT, ALC_FREQUENCY, rate, 0};
    context_ = alcCreateContext(device_, attrs);
    return context_ != nullptr;
}

AudioDevice::~AudioDevice() {
    pump_.stop();
    if (!context_) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

double AudioDevice::playOffset(ALuint source, float pitch) const {
    if (sourcedv_) {
        ALdouble v[2] = {0, 0};
        sourcedv_(source, AL_SEC_OFFSET_LATENCY_SOFT, v);
        return v[0] - v[1] * pitch;
    }
    ALfloat seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioDevice::render(float* out, int frames) {
    if (render_ && device_) render_(device_, out, frames);
}

} // namespace openfl
