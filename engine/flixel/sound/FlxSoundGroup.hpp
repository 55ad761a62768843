#pragma once
// Sounds that share a volume factor (the default music and sound-effect groups of FlxG.sound).
#include "hx/Array.hpp"
#include "hx/Class.hpp"

#include <vector>

namespace flixel {

class FlxSound;

class FlxSoundGroup : public hx::Object {
    HX_CLASS(FlxSoundGroup, hx::Object)
    explicit FlxSoundGroup(double volume = 1);

    // A sound belongs to one group: adding it here takes it out of its old one.
    bool add(hx::Ref<FlxSound> sound);
    bool remove(hx::Ref<FlxSound> sound);
    void pause();
    void resume();

    double get_volume() const { return volume_; }
    // 0..1; the members' output volume follows at once.
    double set_volume(double value);

    hx::Ref<hx::Array> get_sounds() const;
    const std::vector<hx::Ref<FlxSound>>& members() const { return sounds_; }

private:
    std::vector<hx::Ref<FlxSound>> sounds_;
    double volume_ = 1;
};

} // namespace flixel
