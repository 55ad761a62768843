/*
 * Keeps started timers in one list and passes the frame's time to the active ones;
 * FlxTimer::start() enters a timer through add(), and the timer takes itself off through remove()
 * when it finishes or is cancelled.
 */
#include "flixel/util/FlxTimerManager.hpp"

#include "flixel/FlxG.hpp"
#include "hx/Bind.hpp"

namespace flixel {

void FlxTimerManager::update(double elapsed) {
    timers_.forEach([elapsed](FlxTimer& t) {
        if (t.active) t.update(elapsed);
    });
}

void FlxTimerManager::clear() {
    // Timers held elsewhere outlive the list, so their flags are set before it is emptied.
    timers_.forEach([](FlxTimer& t) {
        t.active = false;
        t.finished = true;
    });
    timers_.clear();
}

void FlxTimerManager::destroy() {
    clear();
    FlxBasic::destroy();
}

void FlxTimerManager::add(hx::Ref<FlxTimer> timer) {
    if (!timer) return;
    if (joinPlugins_ && FlxG::plugins) FlxG::plugins->addPlugin(hx::Ref<FlxBasic>(this));
    timer->manager_ = this;
    timers_.add(std::move(timer));
}

void FlxTimerManager::remove(FlxTimer* timer) { timers_.remove(timer); }

void FlxTimerManager::forEach(const std::function<void(FlxTimer*)>& fn) {
    timers_.forEach([&fn](FlxTimer& t) { fn(&t); });
}

void FlxTimerManager::completeAll() {
    timers_.forEach([](FlxTimer& t) {
        if (t.finished || t.loops <= 0) return;
        t.active = true;
        // All the time still to run, in one step: with time 2, 3 loops, 1 done and 0.5 counted,
        // 1.5 + 2 * (2 - 1) = 3.5 ends both loops in a single update().
        t.update(t.get_timeLeft() + t.time * (t.get_loopsLeft() - 1));
    });
}

HX_REGISTER {
    hx::bind<FlxTimerManager>("flixel.util.FlxTimerManager")
        .extends<FlxBasic>()
        .method("clear", &FlxTimerManager::clear)
        .method("forEach", &FlxTimerManager::forEach, hx::arg("Function"))
        .method("completeAll", &FlxTimerManager::completeAll)
        .prop("length", &FlxTimerManager::get_length);
}

} // namespace flixel
