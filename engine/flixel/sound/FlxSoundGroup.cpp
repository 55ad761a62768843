/*
 * Keeps a list of sounds and a volume factor that each member multiplies into its own output.
 * Membership is stored twice, in sounds_ and in the sound's group_, and add and remove update both
 * and then refresh the sound's channel.
 */
#include "flixel/sound/FlxSoundGroup.hpp"

#include "flixel/sound/FlxSound.hpp"
#include "hx/Bind.hpp"

#include <algorithm>

namespace flixel {

FlxSoundGroup::FlxSoundGroup(double volume) : volume_(std::clamp(volume, 0.0, 1.0)) {}

bool FlxSoundGroup::add(hx::Ref<FlxSound> sound) {
    if (!sound || std::find(sounds_.begin(), sounds_.end(), sound) != sounds_.end()) return false;
    // Must come before group_ is set below, because the old group's remove clears it.
    if (hx::Ref<FlxSoundGroup> old = sound->get_group()) old->remove(sound);
    sounds_.push_back(sound);
    sound->group_ = this;
    sound->updateTransform();
    return true;
}

// The by-value reference keeps the sound alive after the erase; a sound that is not a member gives
// false.
bool FlxSoundGroup::remove(hx::Ref<FlxSound> sound) {
    const auto it = std::find(sounds_.begin(), sounds_.end(), sound);
    if (it == sounds_.end()) return false;
    sounds_.erase(it);
    sound->group_ = nullptr;
    sound->updateTransform();
    return true;
}

void FlxSoundGroup::pause() {
    // Loops over a copy, so a change of membership meanwhile cannot invalidate the iteration.
    for (const auto& s : std::vector(sounds_))
        s->pause();
}

void FlxSoundGroup::resume() {
    for (const auto& s : std::vector(sounds_))
        s->resume();
}

double FlxSoundGroup::set_volume(double value) {
    volume_ = std::clamp(value, 0.0, 1.0);
    for (const auto& s : sounds_)
        s->updateTransform();
    return volume_;
}

hx::Ref<hx::Array> FlxSoundGroup::get_sounds() const {
    return hx::Array::of(sounds_);
}

HX_REGISTER {
    hx::bind<FlxSoundGroup>("flixel.sound.FlxSoundGroup")
        .constructor<double>(hx::arg("volume") = 1.0)
        .prop("volume", &FlxSoundGroup::get_volume, &FlxSoundGroup::set_volume)
        .prop("sounds", &FlxSoundGroup::get_sounds)
        .method("add", &FlxSoundGroup::add, hx::arg("sound"))
        .method("remove", &FlxSoundGroup::remove, hx::arg("sound"))
        .method("pause", &FlxSoundGroup::pause)
        .method("resume", &FlxSoundGroup::resume);
}

} // namespace flixel
