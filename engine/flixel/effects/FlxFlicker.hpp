#pragma once
// Makes an object blink: its visibility toggles every `interval` seconds, inside the frame
// (the flickers run as an FlxG plugin, cleared on a state switch like timers), and at the end
// it is left with `endVisibility` before the completion callback runs.
#include "flixel/FlxObject.hpp"

#include <functional>

namespace flixel {

class FlxFlicker : public hx::Object {
    HX_CLASS(FlxFlicker, hx::Object)
    using Callback = std::function<void(hx::Ref<FlxFlicker>)>;
    FlxFlicker();
    ~FlxFlicker() override;

    // A duration of 0 flickers until stopped. An object already flickering keeps its flicker
    // unless `forceRestart`.
    static hx::Ref<FlxFlicker> flicker(hx::Ref<FlxObject> object, double duration = 1, double interval = 0.04,
                                       bool endVisibility = true, bool forceRestart = true,
                                       Callback completionCallback = nullptr, Callback progressCallback = nullptr);
    static bool isFlickering(hx::Ref<FlxObject> object);
    // Ends the object's flicker at once (with its end visibility, no completion callback).
    static void stopFlickering(hx::Ref<FlxObject> object);

    hx::Ref<FlxObject> object;
    double duration = 0;
    double interval = 0;
    bool endVisibility = true;
    Callback completionCallback;
    Callback progressCallback;
    int get_timesToggled() const { return toggles_; }

    void stop();
    // The flicker's frame step.
    void advance(double elapsed);

private:
    double elapsed_ = 0;
    int toggles_ = 0;
    int loops_ = 0;
    bool running_ = false;
};

} // namespace flixel
