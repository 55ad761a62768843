#pragma once
// A sprite a script made, with a drawing offset per animation applied whenever playAnim plays it.
#include "flixel/FlxSprite.hpp"
#include "hx/Map.hpp"

namespace kavrolua {

class ModchartSprite : public flixel::FlxSprite {
    HX_CLASS(ModchartSprite, flixel::FlxSprite)

    explicit ModchartSprite(double x = 0, double y = 0);

    // Animation name -> [x, y].
    hx::Ref<hx::StringMap> animOffsets = hx::make<hx::StringMap>();

    void playAnim(const hx::String& name, bool forced = false, bool reverse = false, int startFrame = 0);
    // Takes effect at the next playAnim of that name.
    void addOffset(const hx::String& name, double x = 0, double y = 0);

    // Sets the sprite's offset from the table's entry for name; no entry leaves it as it was.
    static void applyOffset(flixel::FlxSprite& sprite, const hx::StringMap& offsets, const hx::String& name);
    static void storeOffset(hx::StringMap& offsets, const hx::String& name, double x, double y);
};

} // namespace kavrolua
