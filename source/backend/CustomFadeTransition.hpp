#pragma once
// The fade between two screens: a black block led by a soft gradient edge slides down over
// the whole view, on the topmost camera, at a speed set by the frame time. The fade-in
// uncovers, the fade-out covers and then runs finishCallback.
#include "backend/MusicBeatSubstate.hpp"
#include "flixel/FlxSprite.hpp"

#include <functional>

namespace backend {

class CustomFadeTransition : public MusicBeatSubstate {
    HX_CLASS(CustomFadeTransition, MusicBeatSubstate)
    CustomFadeTransition(double duration, bool isTransIn);

    bool isTransIn = false;
    hx::Ref<flixel::FlxSprite> transBlack;
    hx::Ref<flixel::FlxSprite> transGradient;
    double duration = 0;

    // Called once when a fade ends, after it has closed, then cleared. One slot: the last
    // opener's callback is the one that runs.
    static std::function<void()> finishCallback;

    void update(double elapsed) override;
    void create() override;

private:
    // The camera's zoom, never below 0.001.
    double zoom() const;
};

} // namespace backend
