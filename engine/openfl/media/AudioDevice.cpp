/*
 * Opens one OpenAL device and context, for real output or for mixing into memory, and answers
 * timing questions about it. The first get() builds it and reads the requested loopback rate just
 * then, so useLoopback has to come earlier. Extension functions stay null when absent, and the
 * timing methods then fall back to simpler answers.
 */
#include "openfl/media/AudioDevice.hpp"

#include <algorithm>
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
    // Set before trying to open, so even a failed attempt rules out a later useLoopback.
    opened = true;
    if (!(loopbackRate > 0 ? openLoopback(loopbackRate) : openOutput())) {
        std::fprintf(stderr, "Sound: no audio device could be opened; sounds play silently\n");
        // A device may have opened without a context. `context_` is null on this path, which makes
        // available() false and lets the destructor return early.
        if (device_) alcCloseDevice(device_);
        device_ = nullptr;
        render_ = nullptr;
        return;
    }
    // Comes before the alIsExtensionPresent and alGetProcAddress calls, which need a current
    // context.
    alcMakeContextCurrent(context_);
    if (alIsExtensionPresent("AL_SOFT_source_latency"))
        sourcedv_ = reinterpret_cast<LPALGETSOURCEDVSOFT>(alGetProcAddress("alGetSourcedvSOFT"));
    stereoAngles_ = alIsExtensionPresent("AL_EXT_STEREO_ANGLES");
    if (alcIsExtensionPresent(device_, "ALC_SOFT_device_clock"))
        deviceInt64_ = reinterpret_cast<LPALCGETINTEGER64VSOFT>(alcGetProcAddress(device_, "alcGetInteger64vSOFT"));
    ALCint refresh = 0;
    alcGetIntegerv(device_, ALC_REFRESH, 1, &refresh);
    // A refresh of 50 mixes a second gives a period of 0.02 s; with none reported it stays 0.
    if (refresh > 0) period_ = 1.0 / refresh;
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
    // The worker is joined first, as it may still be servicing voices that need the context.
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
        // The latency is real time but the offset advances at the pitch: offset 2.0 s, latency
        // 0.05 s and pitch 2 give 1.9 s.
        return v[0] - v[1] * pitch;
    }
    ALfloat seconds = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

double AudioDevice::startLead() const {
    if (!sourcedv_ || !deviceInt64_) return 0;
    ALCint64SOFT latency = 0;
    deviceInt64_(device_, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
    // The latency comes in nanoseconds: 40,000,000 with a 0.02 s period gives 0.04 - 0.01 = 0.03
    // s. A latency under half a period gives 0.
    return std::max(static_cast<double>(latency) * 1e-9 - period_ / 2, 0.0);
}

void AudioDevice::render(float* out, int frames) {
    if (render_ && device_) render_(device_, out, frames);
}

} // namespace openfl
