#pragma once
// The opening splash, opened by the engine in place of its own: a black second, then the
// intro video (SPACE or ENTER skips it), then Setup.
#include "backend/MusicBeatState.hpp"
#include "flixel/util/FlxColor.hpp"
#include "hxvlc/flixel/FlxVideo.hpp"

namespace flixel::system {

// Its create skips the base state's: no fade-in and no camera of its own.
class FlxSplash : public backend::MusicBeatState {
    HX_CLASS(FlxSplash, backend::MusicBeatState)
    // The engine passes two (null) transition arguments.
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
