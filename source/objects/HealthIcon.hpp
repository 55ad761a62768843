#pragma once
// A character's face on the health bar: a strip of two frames (normal, losing) found by the
// character's name, mirrored for the player. Whoever shows the icon picks the frame through its
// animation; the icon itself never changes frame.
#include "flixel/FlxSprite.hpp"
#include "hx/Array.hpp"

#include <vector>

namespace objects {

class HealthIcon : public flixel::FlxSprite {
    HX_CLASS(HealthIcon, flixel::FlxSprite)
    explicit HealthIcon(hx::String newChar = "bf", bool isPlayer = false, bool allowGPU = true);

    // When set, the icon sits beside it every update.
    hx::Ref<flixel::FlxSprite> sprTracker;
    bool isOldIcon = false;
    bool isPlayer = false;
    // Centres a frame of any size on a 150 × 150 box.
    // Shared with scripts, which may change an element in place.
    hx::Ref<hx::Array> iconOffsets = hx::Array::of(std::vector<double>{0, 0});

    // Reloads only for a name other than the current one.
    void changeIcon(hx::String newChar, bool allowGPU = true);
    hx::String getCharacter() const { return character; }

    void update(double elapsed) override;
    void updateHitbox() override;

    // The name of the icon loaded ("char" to scripts).
    hx::String character = "";
};

} // namespace objects
