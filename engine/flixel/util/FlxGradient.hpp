#pragma once
// Linear gradients through evenly spaced colours. `rotation` is the direction in degrees the
// colours run (90: top to bottom); `chunkSize` makes bands of that many pixels; without
// `interpolate` each colour is a hard band.
#include "flixel/util/FlxColor.hpp"
#include "hx/Object.hpp"

#include <vector>

namespace openfl {
class BitmapData;
}

namespace flixel {

class FlxSprite;

class FlxGradient {
public:
    // The colour at each pixel, row by row (width × height entries).
    static std::vector<FlxColor> createGradientArray(int width, int height, const std::vector<FlxColor>& colors,
                                                     int chunkSize = 1, double rotation = 90,
                                                     bool interpolate = true);
    static hx::Ref<openfl::BitmapData> createGradientBitmapData(int width, int height,
                                                                const std::vector<FlxColor>& colors,
                                                                int chunkSize = 1, double rotation = 90,
                                                                bool interpolate = true);
    static hx::Ref<FlxSprite> createGradientFlxSprite(int width, int height, const std::vector<FlxColor>& colors,
                                                      int chunkSize = 1, double rotation = 90,
                                                      bool interpolate = true);
};

} // namespace flixel
