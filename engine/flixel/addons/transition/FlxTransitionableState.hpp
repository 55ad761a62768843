#pragma once
// A state that may carry transition data in and out. The engine's own transitions never play:
// a switch away completes at once, and the skip flags are left to the game, which gives them
// their meaning.
#include "flixel/FlxState.hpp"

namespace flixel {

class FlxTransitionableState : public FlxState {
    HX_CLASS(FlxTransitionableState, FlxState)
    explicit FlxTransitionableState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    hx::Dynamic transIn;
    hx::Dynamic transOut;

    static bool skipNextTransIn;
    static bool skipNextTransOut;
};

} // namespace flixel
