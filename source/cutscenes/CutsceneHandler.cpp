/*
 * Drives a cut-scene from a queue of callbacks sorted by time. timer() inserts into the queue, and
 * update() advances the clock and fires whatever has come due. Once the clock reaches endTime,
 * end() runs the finish callbacks and destroys the pushed sprites and the handler itself. The
 * clock stands still while the play state is not the current state.
 */
#include "cutscenes/CutsceneHandler.hpp"

#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Array.hpp"
#include "hx/Bind.hpp"
#include "hx/Convert.hpp"
#include "states/PlayState.hpp"

#include <algorithm>

namespace cutscenes {

using flixel::FlxG;
using states::PlayState;

CutsceneHandler::CutsceneHandler() {
    // Deferred to time 0, so music and onStart can still be assigned after construction.
    timer(0, [this] {
        if (!music.isNull()) {
            FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music(music)), 0, false);
            if (FlxG::sound->music) FlxG::sound->music->fadeIn(1, 0, 1);
        }
        if (onStart) onStart();
    });
    // Membership in the play state is what gets update() called.
    if (PlayState::instance) PlayState::instance->add(hx::Ref<flixel::FlxBasic>(this));
}

void CutsceneHandler::push(hx::Ref<flixel::FlxSprite> sprite) {
    objects.push(sprite.get());
}

void CutsceneHandler::timer(double time, Callback func) {
    // Inserted after every event of the same time: the list stays sorted without a re-sort.
    TimedEvent event{time, std::move(func)};
    // The comparison must be a strict less-than, so a new event at 2 among 0, 2, 2, 5 lands just
    // before the 5.
    auto at = std::upper_bound(timedEvents.begin(), timedEvents.end(), event,
                               [](const TimedEvent& a, const TimedEvent& b) { return sortByTime(a, b) < 0; });
    timedEvents.insert(at, std::move(event));
}

int CutsceneHandler::sortByTime(const TimedEvent& a, const TimedEvent& b) {
    return a.first < b.first ? -1 : a.first > b.first ? 1 : 0;
}

void CutsceneHandler::update(double elapsed) {
    flixel::FlxBasic::update(elapsed);
    // The first update only sets the flag, so its elapsed time never counts.
    if (FlxG::get_state() != PlayState::instance || !firstFrame) {
        firstFrame = true;
        return;
    }
    cutsceneTime += elapsed;
    // Kept alive until this update returns, whatever the callbacks do with it.
    hx::Ref<CutsceneHandler> self(this);
    // endTime starts at 0, so unless it is set the scene ends on the first counted update.
    if (endTime <= cutsceneTime) {
        // Taken out first: the end destroys the handler, and the events due this frame still fire.
        std::deque<TimedEvent> due;
        // With the clock at 5.01, an event at 5 still fires after end(), while one at 5.02 stays
        // unfired.
        while (!timedEvents.empty() && timedEvents.front().first <= cutsceneTime) {
            due.push_back(std::move(timedEvents.front()));
            timedEvents.pop_front();
        }
        end();
        for (TimedEvent& event : due)
            if (event.second) event.second();
        return;
    }
    while (!timedEvents.empty() && timedEvents.front().first <= cutsceneTime) {
        const Callback callback = std::move(timedEvents.front().second);
        // Popped before the call, because the callback may itself call timer() and change the
        // queue.
        timedEvents.pop_front();
        if (callback) callback();
    }
}

void CutsceneHandler::end() {
    // Both callbacks run while the pushed sprites still exist.
    if (finishCallback) finishCallback();
    if (finishCallback2) finishCallback2();
    for (flixel::FlxSprite* sprite : objects) {
        if (!sprite) continue;
        // Holds a reference so the sprite outlives its removal from the state until destroy() has
        // run.
        hx::Ref<flixel::FlxSprite> held(sprite);
        sprite->kill();
        if (PlayState::instance) PlayState::instance->remove(held);
        sprite->destroy();
    }
    kill();
    destroy();
    if (PlayState::instance) PlayState::instance->remove(hx::Ref<flixel::FlxBasic>(this));
}

HX_REGISTER {
    using S = CutsceneHandler;
    hx::bind<S>("cutscenes.CutsceneHandler")
        .extends<flixel::FlxBasic>()
        .prop("timedEvents",
              [](S& s) {
                  // Built anew at each read, so changes to the outer list do not reach the queue.
                  auto list = hx::make<hx::Array>();
                  for (const S::TimedEvent& event : s.timedEvents)
                      list->push(hx::Dynamic(hx::make<hx::Array>(
                          std::vector<hx::Dynamic>{hx::Dynamic(event.first), hx::toDynamic(event.second)})));
                  return list;
              })
        .var("finishCallback", &S::finishCallback)
        .var("finishCallback2", &S::finishCallback2)
        .var("onStart", &S::onStart)
        .var("endTime", &S::endTime)
        .prop("objects", [](S& s) { return s.objects.array(); })
        .var("music", &S::music)
        .var("cutsceneTime", &S::cutsceneTime)
        .var("firstFrame", &S::firstFrame)
        .method("push", &S::push, hx::arg("spr"))
        .method("timer", &S::timer, hx::arg("time"), hx::arg("func"))
        .method(
            "sortByTime",
            [](S&, const hx::Ref<hx::Array>& a, const hx::Ref<hx::Array>& b) {
                return S::sortByTime({a->get(0).asFloat(), nullptr}, {b->get(0).asFloat(), nullptr});
            },
            hx::arg("Obj1"), hx::arg("Obj2"))
        .method("update", &S::update, hx::arg("elapsed"))
        .constructor<>();
}

} // namespace cutscenes
