#pragma once
// A scripted cut-scene on its own clock inside the play state: timed callbacks, an optional
// music track at the start, sprites it owns until the end, and finish callbacks at endTime.
#include "flixel/FlxBasic.hpp"
#include "flixel/FlxSprite.hpp"
#include "hx/ArrayOf.hpp"

#include <deque>
#include <functional>
#include <utility>

namespace cutscenes {

class CutsceneHandler : public flixel::FlxBasic {
    HX_CLASS(CutsceneHandler, flixel::FlxBasic)
    using Callback = std::function<void()>;
    using TimedEvent = std::pair<double, Callback>;
    CutsceneHandler();

    // Not yet fired, earliest first; equal times keep the order they were scheduled in.
    std::deque<TimedEvent> timedEvents;
    Callback finishCallback;
    Callback finishCallback2;
    Callback onStart;
    double endTime = 0;
    hx::ArrayOf<flixel::FlxSprite> objects;
    hx::String music;
    double cutsceneTime = 0;
    bool firstFrame = false;

    void push(hx::Ref<flixel::FlxSprite> sprite);
    void timer(double time, Callback func);
    static int sortByTime(const TimedEvent& a, const TimedEvent& b);
    void update(double elapsed) override;

private:
    void end();
};

} // namespace cutscenes
