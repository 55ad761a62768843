/*
 * Registers the script functions for dialogue, videos, music and sounds. Tagged sounds are shared
 * through the "modchartSounds" registry: playSound adds an entry, stopSound, soundFadeCancel and
 * the end of play take it out, and the other sound functions look it up through tagged(). The fade
 * and volume functions turn to the music when no tag is given. When startDialogue or startVideo
 * has nothing to show, it calls songGoesOn() so that the song is not left waiting.
 */
#include "kavrolua/LuaMediaFunctions.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "hx/Exception.hpp"
#include "hx/Reflect.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "kavrolua/ScriptFunction.hpp"
#include "kavrolua/ScriptNames.hpp"
#include "kavrolua/VandroLua.hpp"
#include "states/PlayState.hpp"
#include "sys/FileSystem.hpp"

#include <algorithm>

namespace kavrolua {

namespace {

// Trace colours in 0xAARRGGBB order, fully opaque. The cast is needed because such values exceed
// the range of int32_t; white becomes -1.
constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFF);
constexpr int32_t GREEN = static_cast<int32_t>(0xFF008000);

// Looked up on each use instead of being kept, so no pointer to an earlier registry is held. It
// can be null.
hx::StringMap* sounds() {
    return PlayStateLink::registry("modchartSounds");
}

// The sound registered under tag, when the tag has at least `minLength` characters.
flixel::FlxSound* tagged(const hx::String& tag, size_t minLength = 1) {
    hx::StringMap* map = sounds();
    // The minimum length differs by caller. The default of 1 turns away an empty tag; stopping,
    // pausing and resuming ask for 2, so the tag "a" is not found there although getSoundVolume
    // finds it; playSound asks for 0, because a tag made only of dots is empty once they are
    // removed.
    if (tag.isNull() || tag.view().size() < minLength || !map || !map->exists(tag.str())) return nullptr;
    return map->get(tag.str()).as<flixel::FlxSound>();
}

// Null and empty both count as no tag.
bool hasTag(const hx::String& tag) {
    return !tag.isNull() && !tag.view().empty();
}

// A tagged sound when there is a tag (null when it is not registered), else the music, which
// must be there.
flixel::FlxSound* fadeTarget(const hx::String& tag) {
    if (hasTag(tag)) return tagged(tag);
    flixel::FlxSound* music = flixel::FlxG::sound->music.get();
    if (!music) hx::throwNullReference();
    return music;
}

// The song goes on without its cut-scene: to the end when it is ending, else the countdown.
void songGoesOn() {
    PlayStateLink::call(PlayStateLink::get("endingSong").asBool() ? "endSong" : "startCountdown", {});
}

// Gives true only when the dialogue has been handed to the play state. Where the file is missing
// or has no lines, the script gets false and the song is moved on.
bool startDialogue(const hx::String& dialogueFile, const hx::String& music) {
    hx::String path = "";
    if (ScriptNames::isPlain(dialogueFile.view())) {
        // The key is the song's folder, a slash and the file name: a folder "my-song" and a file
        // "intro" give "my-song/intro". The mods' file is tried first, so it takes precedence over
        // the game's own.
        const hx::String key =
            backend::Paths::formatToSongPath(states::PlayState::chartField("song").toString()).str() + "/" +
            dialogueFile.str();
        path = backend::Paths::modsJson(key);
        if (!sys::FileSystem::exists(path)) path = backend::Paths::json(key);
    }
    VandroLua::luaTrace("startDialogue: Trying to load dialogue: " + path.str(), false, false, WHITE);
    if (!sys::FileSystem::exists(path)) {
        VandroLua::luaTrace("startDialogue: Dialogue file not found", false, false, RED);
        songGoesOn();
        return false;
    }
    const hx::Dynamic dialogue = PlayStateLink::parseDialogue(path);
    // Two cases are kept apart: a file without a "dialogue" array throws, while an empty array is
    // reported and the song goes on.
    auto* lines = hx::getMember(dialogue, "dialogue").as<hx::Array>();
    if (!lines) hx::throwNullReference();
    if (lines->items.empty()) {
        VandroLua::luaTrace("startDialogue: Your dialogue file is badly formatted!", false, false, RED);
        // Nothing would ever start the countdown otherwise.
        songGoesOn();
        return false;
    }
    const hx::Dynamic args[] = {dialogue, music};
    PlayStateLink::call("startDialogue", args);
    VandroLua::luaTrace("startDialogue: Successfully loaded dialogue", false, false, GREEN);
    return true;
}

bool startVideo(const hx::String& videoFile) {
    // The name check comes first and short-circuits, so a refused name is not looked up on disk
    // and is reported like a missing file.
    if (ScriptNames::isPlain(videoFile.view()) && sys::FileSystem::exists(backend::Paths::video(videoFile))) {
        const hx::Dynamic args[] = {videoFile};
        PlayStateLink::call("startVideo", args);
        return true;
    }
    VandroLua::luaTrace("startVideo: Video file not found: " + videoFile.str(), false, false, RED);
    // As with a missing dialogue, the song must not wait for a video that never comes.
    songGoesOn();
    return false;
}

void playSound(const hx::String& sound, double volume, const hx::String& tag) {
    const hx::Dynamic file(backend::Paths::sound(sound));
    // Without a tag the sound is played and forgotten: it gets no registry entry and no
    // onSoundFinished call.
    if (!hasTag(tag)) {
        flixel::FlxG::sound->play(file, volume);
        return;
    }
    // Dots are taken out of the tag, so "my.sound" is registered as "mysound", and that is also
    // the name onSoundFinished receives.
    std::string key = tag.str();
    key.erase(std::remove(key.begin(), key.end(), '.'), key.end());
    // A sound still registered under the key is stopped first, since its entry is overwritten
    // below and it could then no longer be reached by its tag.
    if (flixel::FlxSound* old = tagged(key, 0)) old->stop();
    auto played = flixel::FlxG::sound->play(file, volume);
    // The callback is stored in the sound itself, so it captures a bare pointer; a Ref captured
    // there would make the sound keep itself alive.
    flixel::FlxSound* self = played.get();
    played->onComplete = [self, key] {
        // The handlers may replace this very callback: keep what it needs first.
        const hx::Ref<flixel::FlxSound> alive(self);
        const hx::String finished = key;
        // A tag freed by soundFadeCancel may name a newer sound by now.
        if (hx::StringMap* map = sounds(); map && map->get(finished.str()).asObject() == self)
            map->remove(finished.str());
        // Scripts are told only after the entry is gone, so a handler may play a new sound under
        // the same tag without having its entry removed here.
        PlayStateLink::callOnLuas("onSoundFinished", {finished});
    };
    if (hx::StringMap* map = sounds()) map->set(key, hx::Dynamic(played));
}

void stopSound(const hx::String& tag) {
    if (flixel::FlxSound* sound = tagged(tag, 2)) {
        // The registry may hold the last other reference, so the sound is held here until it has
        // been stopped.
        const hx::Ref<flixel::FlxSound> held(sound);
        sounds()->remove(tag.str());
        held->stop();
    }
}

void soundFadeCancel(const hx::String& tag) {
    flixel::FlxSound* target = fadeTarget(tag);
    // Without a fade to cancel nothing changes, and a tagged sound keeps its entry.
    if (!target || !target->fadeTween) return;
    target->fadeTween->cancel();
    target->fadeTween = nullptr;
    // Only the fade is cancelled, not the sound, but its tag becomes free. The sound may therefore
    // end while a newer one owns the tag, which is why playSound's callback compares the objects
    // before removing an entry.
    if (hasTag(tag)) sounds()->remove(tag.str());
}

void setSoundTime(const hx::String& tag, double value) {
    flixel::FlxSound* sound = tagged(tag);
    if (!sound) return;
    // The sound is paused while its position moves and is started again only if it was playing, so
    // a paused sound stays paused at the new time.
    const bool wasPlaying = sound->get_playing();
    sound->pause();
    sound->set_time(value);
    if (wasPlaying) sound->play();
}

// With doPause the pitch changes between a pause and a restart, and only a sound that was playing
// is restarted. Without it the pitch is set on the sound as it runs.
void setSoundPitch(const hx::String& tag, double value, bool doPause) {
    flixel::FlxSound* sound = tagged(tag);
    if (!sound) return;
    const bool wasPlaying = sound->get_playing();
    if (doPause) sound->pause();
    sound->set_pitch(value);
    if (doPause && wasPlaying) sound->play();
}

} // namespace

void LuaMediaFunctions::provide() {
    provideFunction("startDialogue", &startDialogue, hx::arg("dialogueFile"), hx::arg("music") = nullptr);
    provideFunction("startVideo", &startVideo, hx::arg("videoFile"));
    provideFunction(
        "playMusic",
        [](const hx::String& sound, double volume, bool loop) {
            flixel::FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music(sound)), volume, loop);
        },
        hx::arg("sound"), hx::arg("volume") = 1, hx::arg("loop") = false);
    provideFunction("playSound", &playSound, hx::arg("sound"), hx::arg("volume") = 1, hx::arg("tag") = nullptr);
    provideFunction("stopSound", &stopSound, hx::arg("tag"));
    provideFunction(
        "pauseSound",
        [](const hx::String& tag) {
            if (flixel::FlxSound* sound = tagged(tag, 2)) sound->pause();
        },
        hx::arg("tag"));
    provideFunction(
        "resumeSound",
        [](const hx::String& tag) {
            if (flixel::FlxSound* sound = tagged(tag, 2)) sound->play();
        },
        hx::arg("tag"));
    // Without a tag this fades the music, from silence to full volume by default; a tag that is
    // not registered does nothing rather than falling back to the music.
    provideFunction(
        "soundFadeIn",
        [](const hx::String& tag, double duration, double from, double to) {
            if (flixel::FlxSound* target = fadeTarget(tag)) target->fadeIn(duration, from, to);
        },
        hx::arg("tag"), hx::arg("duration"), hx::arg("fromValue") = 0, hx::arg("toValue") = 1);
    provideFunction(
        "soundFadeOut",
        [](const hx::String& tag, double duration, double to) {
            if (flixel::FlxSound* target = fadeTarget(tag)) target->fadeOut(duration, to);
        },
        hx::arg("tag"), hx::arg("duration"), hx::arg("toValue") = 0);
    provideFunction("soundFadeCancel", &soundFadeCancel, hx::arg("tag"));
    provideFunction(
        "getSoundVolume",
        [](const hx::String& tag) {
            // Unlike fadeTarget, missing music does not throw here: the volume reads as 0, and
            // setSoundVolume does nothing.
            flixel::FlxSound* sound = hasTag(tag) ? tagged(tag) : flixel::FlxG::sound->music.get();
            return sound ? sound->get_volume() : 0.0;
        },
        hx::arg("tag"));
    provideFunction(
        "setSoundVolume",
        [](const hx::String& tag, double value) {
            flixel::FlxSound* sound = hasTag(tag) ? tagged(tag) : flixel::FlxG::sound->music.get();
            if (sound) sound->set_volume(value);
        },
        hx::arg("tag"), hx::arg("value"));
    provideFunction(
        "getSoundTime",
        [](const hx::String& tag) {
            // The time and pitch functions have no fallback to the music: without a tag the
            // getters give 0 and the setters do nothing.
            flixel::FlxSound* sound = tagged(tag);
            return sound ? sound->get_time() : 0.0;
        },
        hx::arg("tag"));
    provideFunction("setSoundTime", &setSoundTime, hx::arg("tag"), hx::arg("value"));
    provideFunction(
        "getSoundPitch",
        [](const hx::String& tag) {
            flixel::FlxSound* sound = tagged(tag);
            return sound ? sound->get_pitch() : 0.0;
        },
        hx::arg("tag"));
    provideFunction("setSoundPitch", &setSoundPitch, hx::arg("tag"), hx::arg("value"), hx::arg("doPause") = false);
}

HX_REGISTER {
    LuaMediaFunctions::provide();
}

} // namespace kavrolua
