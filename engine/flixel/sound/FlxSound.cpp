/*
 * Plays one loaded sound through a channel and keeps its settings and position while nothing
 * plays. Loading resolves the source into sound_, play starts or resumes the channel, update
 * watches for a set end time, and reachedEnd settles the state and runs the callback. While the
 * channel plays, the position comes from clock_, which has to be reset after each start or seek;
 * otherwise it is time_. The channel survives a stop and is reused by the next start; loading and
 * destroying let it go. Volume reaches the channel through updateTransform, which multiplies in
 * the group and global factors.
 */
#include "flixel/sound/FlxSound.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSoundGroup.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Bind.hpp"
#include "openfl/media/Sound.hpp"
#include "openfl/media/SoundChannel.hpp"
#include "openfl/utils/Assets.hpp"
#include "sys/GameFolder.hpp"

#include <algorithm>
#include <cstdio>

namespace flixel {

namespace {

// An asset id or a file path, or a Sound already loaded; null (with a trace line) otherwise.
hx::Ref<openfl::Sound> soundOf(const hx::Dynamic& source) {
    if (source.isNull()) return nullptr;
    if (auto* sound = source.as<openfl::Sound>()) return hx::Ref<openfl::Sound>(sound);
    if (source.isString()) {
        const hx::String id = source.asString();
        // A registered asset wins over a file of the same name; other strings are opened as files
        // only when GameFolder admits the path.
        if (openfl::Assets::exists(id, "SOUND")) return openfl::Assets::getSound(id);
        return sys::GameFolder::admits(id.view(), "FlxSound") ? openfl::Sound::fromFile(id.str()) : nullptr;
    }
    std::printf("FlxSound: cannot load a sound from %s\n", source.toString().c_str());
    return nullptr;
}

} // namespace

FlxSound::FlxSound() {
    // Nothing to update until it plays.
    active = false;
}

FlxSound::~FlxSound() {
    // The channel would play on without its owner, so it is stopped here even if destroy was not
    // called.
    releaseChannel();
}

void FlxSound::releaseChannel() {
    if (!channel_) return;
    // A channel plays on by itself; this one must not reach a sound that has let it go.
    channel_->onComplete = nullptr;
    channel_->stop();
    channel_ = nullptr;
}

// Volume, pitch, pan, loop time and group carry over from the previous sound, while the end time
// is cleared.
hx::Ref<FlxSound> FlxSound::loadEmbedded(const hx::Dynamic& sound, bool looped, bool autoDestroy,
                                         std::function<void()> onComplete) {
    if (FlxG::sound) FlxG::sound->hook();
    cleanup(false);
    // The old channel belongs to the old sound; with it gone, the next start makes one from the
    // new sound.
    releaseChannel();
    sound_ = soundOf(sound);
    looped_ = looped;
    endTime_ = -1;
    this->autoDestroy = autoDestroy;
    this->onComplete = std::move(onComplete);
    return hx::Ref<FlxSound>(this);
}

// Does nothing when the sound is empty or no longer exists. A forced restart clears paused_
// through cleanup and so starts at startTime, whereas resuming ignores startTime.
hx::Ref<FlxSound> FlxSound::play(bool forceRestart, double startTime, const hx::Dynamic& endTime) {
    if (!exists || !sound_) return hx::Ref<FlxSound>(this);
    if (forceRestart)
        cleanup(false);
    else if (get_playing())
        return hx::Ref<FlxSound>(this);
    // Set only after the early returns, so play() on a sound already playing keeps its end time;
    // otherwise a null clears an earlier one.
    set_endTime(endTime);
    if (paused_)
        resume();
    else
        startSound(startTime);
    return hx::Ref<FlxSound>(this);
}

void FlxSound::startSound(double startTime) {
    time_ = std::max(startTime, 0.0);
    if (!channel_) {
        channel_ = sound_->play(time_, looped_, loopTime_);
        // The callback holds the sound weakly: the sound owns the channel, so a strong reference
        // would keep both alive in a cycle.
        channel_->onComplete = [self = hx::Weak<FlxSound>(this)] {
            if (hx::Ref<FlxSound> sound = self.lock()) sound->reachedEnd();
        };
    } else {
        channel_->set_looped(looped_);
        channel_->set_loopTime(loopTime_);
        channel_->play(time_);
    }
    // Pitch is sent separately because updateTransform covers only volume and pan.
    channel_->set_pitch(pitch_);
    updateTransform();
    clock_.reset(time_);
    paused_ = false;
    active = true;
}

hx::Ref<FlxSound> FlxSound::pause() {
    if (get_playing()) {
        // Taken from the channel rather than the smoothed clock, so time_ matches the place where
        // the channel halts.
        time_ = channel_->get_position();
        channel_->pause();
        paused_ = true;
        active = false;
    }
    return hx::Ref<FlxSound>(this);
}

hx::Ref<FlxSound> FlxSound::resume() {
    // A stopped sound is not paused, so this does not start it.
    if (paused_ && channel_) {
        channel_->resume(); // from time_: a seek while paused moved the channel too
        clock_.reset(time_);
        paused_ = false;
        active = true;
    }
    return hx::Ref<FlxSound>(this);
}

hx::Ref<FlxSound> FlxSound::stop() {
    hx::Ref<FlxSound> self(this); // a released sound may lose its last other owner
    cleanup(autoDestroy);
    return self;
}

// The channel is stopped but kept for reuse, and the completion callback is not run. Without
// release, a running fade is left alone.
void FlxSound::cleanup(bool release) {
    if (channel_) channel_->stop();
    time_ = 0;
    paused_ = false;
    active = false;
    if (release) destroy();
}

// Reached from the channel's own completion and from update when the end time passes. Releasing
// the sound clears onComplete and may drop its last other owner, hence the copied callback and the
// reference to itself.
void FlxSound::reachedEnd() {
    hx::Ref<FlxSound> self(this);
    // The state is settled before the callback, so it may restart or seek the sound.
    const std::function<void()> callback = onComplete;
    // A looped sound keeps playing, so only the clock is moved to the new position and the
    // callback runs on each pass.
    if (looped_)
        clock_.reset(channel_->get_position());
    else
        cleanup(autoDestroy);
    if (callback) callback();
}

void FlxSound::update(double) {
    if (!get_playing()) return;
    // Every playing sound looks at its device once a frame at least, so sounds read rarely
    // (vocal tracks) follow the device as closely as the ones read all the time.
    get_time();
    updateTransform();
    // Checked once per update against the channel's real position, so the sound can run slightly
    // past the end time. With end time 5000 and loop time 1000, the first update at or past 5000
    // jumps to 1000.
    if (endTime_ >= 0 && channel_->get_position() >= endTime_) {
        // The seek comes first because reachedEnd resets the clock from the channel's position.
        if (looped_) channel_->set_position(loopTime_);
        reachedEnd();
    }
}

// The loaded sound stays, so it can be played again once it exists again.
void FlxSound::kill() {
    FlxBasic::kill();
    cleanup(false);
}

void FlxSound::destroy() {
    // Leaving the group drops a reference, which may be the last one.
    hx::Ref<FlxSound> self(this);
    // Cancelled before the reset below, or the tween could go on changing the volume.
    cancelFade();
    if (hx::Ref<FlxSoundGroup> group = group_.lock()) group->remove(self);
    releaseChannel();
    sound_ = nullptr;
    onComplete = nullptr;
    // Back to a fresh sound, so FlxG.sound can recycle it.
    time_ = 0;
    volume_ = 1;
    pitch_ = 1;
    pan_ = 0;
    looped_ = false;
    loopTime_ = 0;
    endTime_ = -1;
    paused_ = false;
    resumeOnFocus_ = false;
    persist = false;
    autoDestroy = false;
    active = false;
    FlxBasic::destroy();
}

void FlxSound::onFocusLost() {
    // Noted before pausing, since pause makes get_playing false. A sound the game had already
    // paused is therefore not resumed with the focus.
    resumeOnFocus_ = get_playing();
    pause();
}

void FlxSound::onFocus() {
    if (!resumeOnFocus_) return;
    resumeOnFocus_ = false;
    resume();
}

hx::Ref<FlxSound> FlxSound::fadeIn(double duration, double from, double to, std::function<void(FlxTween*)> onComplete) {
    // This plain play() also clears any end time when it starts or resumes the sound.
    if (!get_playing()) play();
    startFade(duration, from, to, std::move(onComplete));
    return hx::Ref<FlxSound>(this);
}

hx::Ref<FlxSound> FlxSound::fadeOut(double duration, double to, std::function<void(FlxTween*)> onComplete) {
    startFade(duration, volume_, to, std::move(onComplete));
    return hx::Ref<FlxSound>(this);
}

void FlxSound::startFade(double duration, double from, double to, std::function<void(FlxTween*)> onComplete) {
    // Two live fades would both write the volume.
    cancelFade();
    TweenOptions options;
    options.onComplete = std::move(onComplete);
    // Held weakly, because the sound owns the tween through fadeTween. Values pass through
    // set_volume and are clamped, so a fade from 0 to 1.5 reaches full volume after two thirds of
    // its way.
    fadeTween = FlxTween::num(from, to, duration, options, [self = hx::Weak<FlxSound>(this)](double v) {
        if (FlxSound* sound = self.get()) sound->set_volume(v);
    });
}

void FlxSound::cancelFade() {
    if (fadeTween) fadeTween->cancel();
    fadeTween = nullptr;
}

double FlxSound::get_time() {
    if (!get_playing()) return time_;
    // Reading moves the clock on, so this is not const. If it showed 1000 and the device still
    // reports 1000 after 16 ms at pitch 1, the result is 1015.68: the 16 ms advance less a small
    // sink toward the report.
    return clock_.read(channel_->get_position(), pitch_);
}

double FlxSound::set_time(double ms) {
    ms = std::max(ms, 0.0);
    if (get_playing()) {
        channel_->set_position(ms);
        clock_.reset(ms);
    } else {
        time_ = ms;
        // Moves a paused channel as well, so resume continues from the new place.
        if (channel_) channel_->set_position(ms);
    }
    return ms;
}

double FlxSound::get_length() const {
    return sound_ ? sound_->get_length() : 0;
}

bool FlxSound::get_playing() const {
    return channel_ && channel_->get_playing();
}

double FlxSound::set_volume(double value) {
    volume_ = std::clamp(value, 0.0, 1.0);
    updateTransform();
    return volume_;
}

double FlxSound::set_pitch(double value) {
    pitch_ = std::max(value, 0.0);
    if (channel_) {
        // Read at the old rate first, so the new one counts from here on.
        if (get_playing()) get_time();
        channel_->set_pitch(pitch_);
    }
    return pitch_;
}

double FlxSound::set_pan(double value) {
    pan_ = std::clamp(value, -1.0, 1.0);
    if (channel_) channel_->set_pan(pan_);
    return pan_;
}

bool FlxSound::set_looped(bool value) {
    looped_ = value;
    if (channel_) channel_->set_looped(looped_);
    return looped_;
}

double FlxSound::set_loopTime(double ms) {
    loopTime_ = std::max(ms, 0.0);
    if (channel_) channel_->set_loopTime(loopTime_);
    return loopTime_;
}

hx::Dynamic FlxSound::get_endTime() const {
    return endTime_ < 0 ? hx::Dynamic() : hx::Dynamic(endTime_);
}

hx::Dynamic FlxSound::set_endTime(const hx::Dynamic& ms) {
    // A negative number becomes an end time of 0; a non-number, null included, removes the end
    // time.
    endTime_ = ms.isNumber() ? std::max(ms.asFloat(), 0.0) : -1;
    return get_endTime();
}

hx::Ref<FlxSoundGroup> FlxSound::get_group() const {
    return group_.lock();
}

// group_ is not written here: the group's add and remove change it along with their member list,
// which keeps the two in step.
hx::Ref<FlxSoundGroup> FlxSound::set_group(hx::Ref<FlxSoundGroup> group) {
    if (group)
        group->add(hx::Ref<FlxSound>(this));
    else if (hx::Ref<FlxSoundGroup> old = group_.lock())
        old->remove(hx::Ref<FlxSound>(this));
    return group;
}

// A missing group or global front end counts as 1. Volume 0.8, group 0.5 and global 0.5 give 0.2.
double FlxSound::getActualVolume() const {
    double v = volume_;
    if (const FlxSoundGroup* group = group_.get()) v *= group->get_volume();
    if (const SoundFrontEnd* global = FlxG::sound.get()) v *= global->get_muted() ? 0 : global->get_volume();
    return v;
}

void FlxSound::updateTransform() {
    if (!channel_) return;
    channel_->set_volume(getActualVolume());
    channel_->set_pan(pan_);
}

std::shared_ptr<const openfl::SoundSamples> FlxSound::get_buffer() const {
    return sound_ ? sound_->samples() : nullptr;
}

// onComplete is a plain variable read when the sound ends, so a callback assigned during playback
// is the one that runs.
HX_REGISTER {
    using S = FlxSound;
    hx::bind<S>("flixel.sound.FlxSound")
        .extends<FlxBasic>()
        .method("loadEmbedded", &S::loadEmbedded, hx::arg("embeddedSound"), hx::arg("looped") = false,
                hx::arg("autoDestroy") = false, hx::arg("onComplete") = nullptr)
        .method("play", &S::play, hx::arg("forceRestart") = false, hx::arg("startTime") = 0.0,
                hx::arg("endTime") = nullptr)
        .method("pause", &S::pause)
        .method("resume", &S::resume)
        .method("stop", &S::stop)
        .method("fadeIn", &S::fadeIn, hx::arg("duration") = 1.0, hx::arg("from") = 0.0, hx::arg("to") = 1.0,
                hx::arg("onComplete") = nullptr)
        .method("fadeOut", &S::fadeOut, hx::arg("duration") = 1.0, hx::arg("to") = 0.0, hx::arg("onComplete") = nullptr)
        .method("getActualVolume", &S::getActualVolume)
        .method("updateTransform", &S::updateTransform)
        .prop("time", &S::get_time, &S::set_time)
        .prop("length", &S::get_length)
        .prop("playing", &S::get_playing)
        .prop("volume", &S::get_volume, &S::set_volume)
        .prop("pitch", &S::get_pitch, &S::set_pitch)
        .prop("pan", &S::get_pan, &S::set_pan)
        .prop("looped", &S::get_looped, &S::set_looped)
        .prop("loopTime", &S::get_loopTime, &S::set_loopTime)
        .prop("endTime", &S::get_endTime, &S::set_endTime)
        .prop("group", &S::get_group, &S::set_group)
        .var("onComplete", &S::onComplete)
        .var("persist", &S::persist)
        .var("autoDestroy", &S::autoDestroy)
        .var("fadeTween", &S::fadeTween);
}

} // namespace flixel
