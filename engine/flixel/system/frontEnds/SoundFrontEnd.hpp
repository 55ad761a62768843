#pragma once
// FlxG.sound: the music, the managed sounds, the global volume and mute and their hot keys.
// It hooks itself into FlxG.signals the first time it is used: preUpdate runs update() once a
// frame (also delivering the audio channels' completions), postUpdate checks the hot keys
// against the key states the game state saw, preStateSwitch destroys the sounds that do not
// persist, focusLost and focusGained pause and resume everything when FlxG.autoPause holds.
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/sound/FlxSoundGroup.hpp"
#include "flixel/system/ui/FlxSoundTray.hpp"
#include "flixel/util/FlxSignal.hpp"
#include "hx/Array.hpp"

namespace flixel {

class SoundFrontEnd : public hx::Object {
    HX_CLASS(SoundFrontEnd, hx::Object)
    SoundFrontEnd();

    // The current music (null until some is played); it persists across state switches.
    hx::Ref<FlxSound> music;
    // The managed sounds, updated every frame; released ones are recycled by play().
    hx::Ref<FlxTypedGroup<FlxSound>> list;
    hx::Ref<FlxSoundGroup> defaultMusicGroup;
    hx::Ref<FlxSoundGroup> defaultSoundsGroup;
    // FlxKey codes, checked every frame (on release); an empty list switches a key off.
    hx::Ref<hx::Array> volumeUpKeys;
    hx::Ref<hx::Array> volumeDownKeys;
    hx::Ref<hx::Array> muteKeys;
    bool soundTrayEnabled = true;
    // Made on the first volume key and put over the current game; null until then.
    hx::Ref<FlxSoundTray> soundTray;
    // The new global volume (0 while muted), after every change.
    hx::Ref<FlxTypedSignal<double>> onVolumeChange;

    // Replaces the music (the old one stops) and plays it from the start.
    void playMusic(const hx::Dynamic& music, double volume = 1, bool looped = true,
                   hx::Ref<FlxSoundGroup> group = nullptr);
    // A managed sound, loaded (and played when `autoPlay`).
    hx::Ref<FlxSound> load(const hx::Dynamic& sound = nullptr, double volume = 1, bool looped = false,
                           hx::Ref<FlxSoundGroup> group = nullptr, bool autoDestroy = false, bool autoPlay = false,
                           std::function<void()> onComplete = nullptr);
    // Fire and forget: released at its end unless told otherwise.
    hx::Ref<FlxSound> play(const hx::Dynamic& sound, double volume = 1, bool looped = false,
                           hx::Ref<FlxSoundGroup> group = nullptr, bool autoDestroy = true,
                           std::function<void()> onComplete = nullptr);
    void pause();
    void resume();
    // The managed sounds that do not persist (all of them and the music with `forceDestroy`).
    void destroy(bool forceDestroy = false);

    double get_volume() const { return volume_; }
    double set_volume(double value); // clamped to 0..1
    bool get_muted() const { return muted_; }
    bool set_muted(bool value);
    void toggleMuted();
    // Steps the volume (and unmutes), as the hot keys do.
    void changeVolume(double amount);

    // Once a frame: completions, the music and the managed sounds.
    void update(double elapsed);
    // Once a frame, after the keyboard's update: mute and volume keys just released.
    void checkHotKeys();
    void onFocusLost();
    void onFocus();

    // Connects the hooks above (once); every entry point calls it.
    void hook();

private:
    template <class F> void forEachSound(F&& f);
    void volumeChanged();
    void showSoundTray();
    void onPreUpdate();
    void onStateSwitch();
    void onWindowFocusLost();

    double volume_ = 1;
    bool muted_ = false;
    bool hooked_ = false;
};

} // namespace flixel
