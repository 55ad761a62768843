#pragma once
// A piece of stage scenery: a still image (never updated), or an atlas with a list of
// animations whose first is the idle one that dance replays.
#include "flixel/FlxSprite.hpp"

#include <optional>
#include <vector>

namespace objects {

class BGSprite : public flixel::FlxSprite {
    HX_CLASS(BGSprite, flixel::FlxSprite)
    // Any list, even an empty one, makes an atlas sprite; only no list makes a still one.
    explicit BGSprite(hx::String image, double x = 0, double y = 0, double scrollX = 1, double scrollY = 1,
                      std::optional<std::vector<hx::String>> animArray = std::nullopt, bool loop = false);

    hx::String idleAnim;

    // Replays the idle animation, from its first frame when forced; a still sprite does nothing.
    void dance(bool force = false);
};

} // namespace objects
