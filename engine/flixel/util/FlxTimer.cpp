/*
 * Counts frame time toward a loop length and reports ended loops through one callback per update.
 * start() resets both counters and enters the timer in its manager's list; the manager then feeds
 * update() until the last loop ends or cancel() takes the timer off. The shared state is counter_,
 * the seconds into the current loop, and loopsCounter_, the loops done.
 */
#include "flixel/util/FlxTimer.hpp"

#include "flixel/util/FlxTimerManager.hpp"
#include "hx/Bind.hpp"

#include <cmath>
#include <cstdlib>

namespace flixel {

hx::Ref<FlxTimerManager> FlxTimer::globalManager = hx::make<FlxTimerManager>(true);

// manager_ is a plain pointer, so the manager must outlive the timer. The fallback is looked up
// here, once: replacing globalManager later does not move this timer.
FlxTimer::FlxTimer(FlxTimerManager* manager) : manager_(manager ? manager : globalManager.get()) {}

FlxTimer::~FlxTimer() = default;

FlxTimer* FlxTimer::start(double newTime, Callback callback, int newLoops) {
    if (manager_) manager_->add(hx::Ref<FlxTimer>(this));
    active = true;
    finished = false;
    time = std::abs(newTime);
    loops = std::abs(newLoops);
    onComplete = std::move(callback);
    counter_ = 0;
    loopsCounter_ = 0;
    return this;
}

FlxTimer* FlxTimer::reset(double newTime) {
    if (newTime < 0) newTime = time;
    return start(newTime, onComplete, loops);
}

void FlxTimer::cancel() {
    finished = true;
    active = false;
    if (manager_) manager_->remove(this);
}

void FlxTimer::destroy() {
    cancel();
    onComplete = nullptr;
}

void FlxTimer::update(double elapsed) {
    if (finished) return;
    counter_ += elapsed;
    int ended;
    if (time <= 0) {
        ended = 1; // one loop a frame, so an endless zero timer cannot stall the frame
        counter_ = 0;
    } else {
        if (counter_ < time) return;
        // A long frame may end several loops, and the remainder carries over: at time 0.5 a
        // counter of 1.3 gives 2 loops and leaves 0.3. The cap comes before the cast, since a
        // double too large for int has no defined conversion.
        double whole = std::floor(counter_ / time);
        counter_ -= whole * time;
        ended = whole > 1e9 ? 1000000000 : static_cast<int>(whole);
    }
    // Loops past the last do not count: with 3 loops, 2 done and 5 ended, ended becomes 1.
    if (loops > 0 && ended > loops - loopsCounter_) ended = loops - loopsCounter_;
    loopsCounter_ += ended;
    if (loops > 0 && loopsCounter_ >= loops) {
        finished = true;
        active = false;
        counter_ = 0;
        // Off the manager first, so the callback may start this timer again.
        if (manager_) manager_->remove(this);
    }
    if (onComplete) onComplete(this);
}

HX_REGISTER {
    using T = FlxTimer;
    hx::bind<FlxTimer>("flixel.util.FlxTimer")
        .staticVar("globalManager", &T::globalManager)
        .var("time", &T::time)
        .var("loops", &T::loops)
        .var("active", &T::active)
        .var("finished", &T::finished)
        .var("onComplete", &T::onComplete)
        .method("start", &T::start, hx::arg("Time") = 1.0, hx::arg("OnComplete") = nullptr, hx::arg("Loops") = 1)
        .method("reset", &T::reset, hx::arg("NewTime") = -1.0)
        .method("cancel", &T::cancel)
        .method("destroy", &T::destroy)
        .method("update", &T::update, hx::arg("elapsed"))
        .prop("timeLeft", &T::get_timeLeft)
        .prop("elapsedTime", &T::get_elapsedTime)
        .prop("loopsLeft", &T::get_loopsLeft)
        .prop("elapsedLoops", &T::get_elapsedLoops)
        .prop("progress", &T::get_progress)
        .prop("manager", &T::get_manager)
        .factory([](hx::Ref<FlxTimerManager> manager) { return hx::make<FlxTimer>(manager.get()); },
                 hx::arg("manager") = nullptr);
}

} // namespace flixel
