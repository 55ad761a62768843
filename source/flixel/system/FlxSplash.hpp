#pragma once
// The opening splash, opened by the engine in place of its own: a black second, then the
// intro video (SPACE or ENTER skips it), then Setup.
#include "flixel/FlxState.hpp"
#include "flixel/util/FlxColor.hpp"
#include "hxvlc/flixel/FlxVideo.hpp"

namespace flixel::system {

// Derives from the engine's plain state until the beat-driven base state exists.
class FlxSplash : public flixel::FlxState {
    HX_CLASS(FlxSplash, flixel::FlxState)
    // The engine passes two (null) transition arguments; the splash has no transitions.
    explicit FlxSplash(const hx::Dynamic& transIn = hx::Dynamic(), const hx::Dynamic& transOut = hx::Dynamic());

    // Set by the engine before it builds the splash; the splash never reads it.
    static hx::Dynamic nextState;

    hx::Ref<hxvlc::FlxVideo> video;
    flixel::FlxColor _cachedBgColor = 0;
    bool _cachedTimestep = false;
    bool _cachedAutoPause = false;

    void create() override;
    void update(double elapsed) override;
    // Restores what create changed and leads on to Setup.
    virtual void onComplete();

private:
    void startVideo();
    // The end of the video, a skip and a failed load may meet in one step: only the first
    // leads on.
    void finish();

    bool finished_ = false;
};

} // namespace flixel::system
