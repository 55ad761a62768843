#pragma once
// A countdown of `time` seconds repeated `loops` times (0: until cancelled). Time counts only
// while the timer is active. The callback runs once in every frame in which at least one loop
// ended, inside the manager's update; a timer of time 0 ends one loop per frame.
#include "hx/Class.hpp"

#include <functional>

namespace flixel {

class FlxTimerManager;

class FlxTimer : public hx::Object {
    HX_CLASS(FlxTimer, hx::Object)
    using Callback = std::function<void(FlxTimer*)>;
    // Runs on `manager`, the global one when null.
    explicit FlxTimer(FlxTimerManager* manager = nullptr);
    ~FlxTimer() override;

    static hx::Ref<FlxTimerManager> globalManager;

    double time = 0;
    int loops = 0;
    bool active = false;
    bool finished = false;
    Callback onComplete;

    // Restarts with these values (their absolute values), on the manager.
    FlxTimer* start(double time = 1, Callback onComplete = nullptr, int loops = 1);
    // start() again with the same callback and loops, and `newTime` unless negative.
    FlxTimer* reset(double newTime = -1);
    // Off the manager, finished; no callback follows.
    void cancel();
    void destroy();

    // One frame: the manager calls it while the timer is active.
    void update(double elapsed);

    double get_timeLeft() const { return time - counter_; }
    double get_elapsedTime() const { return counter_; }
    int get_loopsLeft() const { return loops - loopsCounter_; }
    int get_elapsedLoops() const { return loopsCounter_; }
    // Through the current loop, 0..1.
    double get_progress() const { return time > 0 ? counter_ / time : 0; }
    FlxTimerManager* get_manager() const { return manager_; }

private:
    friend class FlxTimerManager;
    FlxTimerManager* manager_ = nullptr;
    double counter_ = 0;
    int loopsCounter_ = 0;
};

} // namespace flixel
