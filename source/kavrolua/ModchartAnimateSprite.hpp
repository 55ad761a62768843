#pragma once
// A texture-atlas sprite a script made, with the same per-animation offsets as ModchartSprite.
#include "flxanimate/FlxAnimate.hpp"
#include "hx/Map.hpp"

namespace kavrolua {

class ModchartAnimateSprite : public flxanimate::FlxAnimate {
    HX_CLASS(ModchartAnimateSprite, flxanimate::FlxAnimate)

    explicit ModchartAnimateSprite(double x = 0, double y = 0, hx::String path = nullptr,
                                   hx::Dynamic settings = nullptr);

    hx::Ref<hx::StringMap> animOffsets = hx::make<hx::StringMap>();

    void playAnim(const hx::String& name, bool forced = false, bool reverse = false, int startFrame = 0);
    void addOffset(const hx::String& name, double x = 0, double y = 0);
};

} // namespace kavrolua
