#pragma once
// How a tween ends a pass, as Int flags. BACKWARD plays from the target back to the start and,
// alone, stops and stays with its manager like PERSIST.
#include <string_view>

namespace flixel {

struct FlxTweenType {
    static constexpr int PERSIST = 1;   // stops at the end, stays with its manager
    static constexpr int LOOPING = 2;   // starts again after loopDelay
    static constexpr int PINGPONG = 4;  // starts again in the other direction after loopDelay
    static constexpr int ONESHOT = 8;   // dropped by its manager at the end
    static constexpr int BACKWARD = 16;
};

} // namespace flixel
