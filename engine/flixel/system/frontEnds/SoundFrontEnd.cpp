/*
 * Plays music and sounds, and applies one global volume and mute to them. `music` is kept apart
 * from `list`, so whole-engine calls go through forEachSound() to reach both. hook() ties the
 * object to the engine's signals on first use; from then on those signals drive updates, volume
 * keys, state switches and focus changes. Volume changes end in volumeChanged(), which refreshes
 * the sounds and then tells listeners. Only the key-style calls, toggleMuted() and changeVolume(),
 * also show the tray and save.
 */
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"

#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/frontEnds/SignalFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Anon.hpp"
#include "hx/Bind.hpp"
#include "openfl/media/SoundChannel.hpp"

#include <algorithm>
#include <cmath>

namespace flixel {

hx::Ref<SoundFrontEnd> FlxG::sound = hx::make<SoundFrontEnd>();

namespace {

// One press of a volume key.
constexpr double VOLUME_STEP = 0.1;

} // namespace

SoundFrontEnd::SoundFrontEnd()
    : list(hx::make<FlxTypedGroup<FlxSound>>()), defaultMusicGroup(hx::make<FlxSoundGroup>()),
      defaultSoundsGroup(hx::make<FlxSoundGroup>()), volumeUpKeys(hx::Array::of(std::vector<int>{107, 187})),
      volumeDownKeys(hx::Array::of(std::vector<int>{109, 189})), muteKeys(hx::Array::of(std::vector<int>{48})),
      onVolumeChange(hx::make<FlxTypedSignal<double>>()) {}

// Called at the start of the calls that load sounds, set the volume or update. If the signals are
// not there yet, the next such call tries again; hooked_ keeps the listeners from being added
// twice.
void SoundFrontEnd::hook() {
    // FlxG.signals may not exist yet while the statics are built, so this waits for first use.
    if (hooked_ || !FlxG::signals) return;
    hooked_ = true;
    FlxG::signals->preUpdate->add(this, &SoundFrontEnd::onPreUpdate);
    FlxG::signals->postUpdate->add(this, &SoundFrontEnd::checkHotKeys);
    FlxG::signals->preStateSwitch->add(this, &SoundFrontEnd::onStateSwitch);
    FlxG::signals->focusLost->add(this, &SoundFrontEnd::onWindowFocusLost);
    FlxG::signals->focusGained->add(this, &SoundFrontEnd::onFocus);
}

void SoundFrontEnd::onPreUpdate() {
    update(FlxG::elapsed);
}

// Persistent sounds, among them whatever playMusic() started, play on into the next state.
void SoundFrontEnd::onStateSwitch() {
    destroy(false);
}

void SoundFrontEnd::onWindowFocusLost() {
    if (FlxG::autoPause) onFocusLost();
}

// `f` is passed on as an lvalue because it is used twice: for the music, then for the list.
template <class F> void SoundFrontEnd::forEachSound(F&& f) {
    if (music) f(music.get());
    list->forEachExists(f);
}

void SoundFrontEnd::playMusic(const hx::Dynamic& embeddedMusic, double volume, bool looped,
                              hx::Ref<FlxSoundGroup> group) {
    hook();
    if (music) {
        music->stop();
        // The old track's fade must not steer the new one.
        if (music->fadeTween) music->fadeTween->cancel();
    }
    // The same object is reused from track to track, so references to FlxG.sound.music stay valid.
    // A new one is made only when there is none or the old one no longer exists.
    if (!music || !music->exists) music = hx::make<FlxSound>();
    music->loadEmbedded(embeddedMusic, looped);
    music->set_volume(volume);
    // Keeps the track through destroy(false), which runs on each state switch.
    music->persist = true;
    (group ? group : defaultMusicGroup)->add(music);
    music->play();
}

// The sound object is returned even when nothing could be loaded and it was destroyed at once, so
// a result alone does not mean that something plays.
hx::Ref<FlxSound> SoundFrontEnd::load(const hx::Dynamic& embeddedSound, double volume, bool looped,
                                      hx::Ref<FlxSoundGroup> group, bool autoDestroy, bool autoPlay,
                                      std::function<void()> onComplete) {
    hook();
    // Takes its object from the list's recycling, so the settings of an earlier use must be set
    // again here.
    hx::Ref<FlxSound> sound = list->recycle<FlxSound>();
    sound->loadEmbedded(embeddedSound, looped, autoDestroy, std::move(onComplete));
    sound->set_volume(volume);
    (group ? group : defaultSoundsGroup)->add(sound);
    // Nothing loaded: a sound that would release itself at its end is released now.
    if (!sound->sound() && autoDestroy)
        sound->destroy();
    else if (autoPlay)
        sound->play();
    return sound;
}

hx::Ref<FlxSound> SoundFrontEnd::play(const hx::Dynamic& embeddedSound, double volume, bool looped,
                                      hx::Ref<FlxSoundGroup> group, bool autoDestroy,
                                      std::function<void()> onComplete) {
    return load(embeddedSound, volume, looped, std::move(group), autoDestroy, true, std::move(onComplete));
}

void SoundFrontEnd::pause() {
    forEachSound([](FlxSound* s) { s->pause(); });
}

void SoundFrontEnd::resume() {
    forEachSound([](FlxSound* s) { s->resume(); });
}

// Without force, persistent sounds are spared. The music reference is dropped after its destroy(),
// so the next playMusic() starts with a new object.
void SoundFrontEnd::destroy(bool forceDestroy) {
    if (music && (forceDestroy || !music->persist)) {
        music->destroy();
        music = nullptr;
    }
    list->forEachExists([forceDestroy](FlxSound* s) {
        if (forceDestroy || !s->persist) s->destroy();
    });
}

// Values outside 0 to 1 are clamped: 1.5 becomes 1. Listeners are told even when the value did not
// change.
double SoundFrontEnd::set_volume(double value) {
    hook();
    volume_ = std::clamp(value, 0.0, 1.0);
    volumeChanged();
    return volume_;
}

// Leaves volume_ alone, so unmuting brings back the earlier level.
bool SoundFrontEnd::set_muted(bool value) {
    hook();
    muted_ = value;
    volumeChanged();
    return muted_;
}

void SoundFrontEnd::toggleMuted() {
    set_muted(!muted_);
    showSoundTray();
}

void SoundFrontEnd::changeVolume(double amount) {
    // Set directly, not through set_muted(), so that listeners hear of the unmute and the new
    // volume in one call.
    muted_ = false;
    // Kept on whole steps, so ten presses down reach exactly 0.
    set_volume(std::round((volume_ + amount) * 1000) / 1000);
    showSoundTray();
}

// The groups are walked as well, because a sound can be in a default group without being in the
// list. Listeners run last, when the sounds already have the new level, and get what is heard: 0
// while muted, even if volume_ is 0.7.
void SoundFrontEnd::volumeChanged() {
    forEachSound([](FlxSound* s) { s->updateTransform(); });
    for (const FlxSoundGroup* group : {defaultMusicGroup.get(), defaultSoundsGroup.get()})
        for (const auto& s : group->members())
            s->updateTransform();
    onVolumeChange->dispatch(muted_ ? 0 : volume_);
}

void SoundFrontEnd::showSoundTray() {
    // With the tray switched off this also skips the saving below.
    if (!soundTrayEnabled) return;
    if (FlxG::game) {
        if (!soundTray) soundTray = hx::make<FlxSoundTray>();
        // A reset may have made a new game since the tray was last shown.
        if (soundTray->get_parent() != FlxG::game.get()) FlxG::game->addChild(soundTray);
        // The tray reads the final values, so callers change the volume or mute before they come
        // here.
        soundTray->show(volume_, muted_, FlxG::width);
    }
    // The tray keeps the player's choice in the main save slot.
    if (!FlxG::save || !FlxG::save->get_isBound() || !FlxG::save->data) return;
    FlxG::save->data->set("volume", hx::Dynamic(volume_));
    FlxG::save->data->set("mute", hx::Dynamic(muted_));
    // Both values are set first, so one flush writes them together.
    FlxG::save->flush();
}

void SoundFrontEnd::update(double elapsed) {
    hook();
    // Completions first: a sound that ended this frame is settled before anything reads it.
    openfl::SoundChannel::updateAll();
    // The music is not in the list, so it needs its own update, with the same checks on exists and
    // active.
    if (music && music->exists && music->active) music->update(elapsed);
    list->update(elapsed);
}

// Acts on release, so a held key counts as one step. At most one action runs per call: mute comes
// before up, and up before down.
void SoundFrontEnd::checkHotKeys() {
    const FlxKeyboard* keys = FlxG::keys.get();
    // Typing "0", "-" or "+" into a text field is not a volume change.
    if (!keys || !keys->enabled || UIInput::get().focused()) return;
    if (keys->anyJustReleased(muteKeys))
        toggleMuted();
    else if (keys->anyJustReleased(volumeUpKeys))
        changeVolume(VOLUME_STEP);
    else if (keys->anyJustReleased(volumeDownKeys))
        changeVolume(-VOLUME_STEP);
}

void SoundFrontEnd::onFocusLost() {
    forEachSound([](FlxSound* s) { s->onFocusLost(); });
}

void SoundFrontEnd::onFocus() {
    forEachSound([](FlxSound* s) { s->onFocus(); });
}

HX_REGISTER {
    using S = SoundFrontEnd;
    hx::bind<S>("flixel.system.frontEnds.SoundFrontEnd")
        .var("music", &S::music)
        .var("list", &S::list)
        .var("defaultMusicGroup", &S::defaultMusicGroup)
        .var("defaultSoundsGroup", &S::defaultSoundsGroup)
        .var("volumeUpKeys", &S::volumeUpKeys)
        .var("volumeDownKeys", &S::volumeDownKeys)
        .var("muteKeys", &S::muteKeys)
        .var("soundTrayEnabled", &S::soundTrayEnabled)
        .var("onVolumeChange", &S::onVolumeChange)
        .prop("volume", &S::get_volume, &S::set_volume)
        .prop("muted", &S::get_muted, &S::set_muted)
        .method("playMusic", &S::playMusic, hx::arg("embeddedMusic"), hx::arg("volume") = 1.0, hx::arg("looped") = true,
                hx::arg("group") = nullptr)
        .method("load", &S::load, hx::arg("embeddedSound") = nullptr, hx::arg("volume") = 1.0,
                hx::arg("looped") = false, hx::arg("group") = nullptr, hx::arg("autoDestroy") = false,
                hx::arg("autoPlay") = false, hx::arg("onComplete") = nullptr)
        .method("play", &S::play, hx::arg("embeddedSound"), hx::arg("volume") = 1.0, hx::arg("looped") = false,
                hx::arg("group") = nullptr, hx::arg("autoDestroy") = true, hx::arg("onComplete") = nullptr)
        .method("pause", &S::pause)
        .method("resume", &S::resume)
        .method("destroy", &S::destroy, hx::arg("forceDestroy") = false)
        .method("toggleMuted", &S::toggleMuted)
        .method("changeVolume", &S::changeVolume, hx::arg("amount"))
        .method("update", &S::update, hx::arg("elapsed"));
    hx::bind<FlxG>().staticVar("sound", &FlxG::sound);
}

} // namespace flixel
