#pragma once
// The base of every screen but the start-up state: counters that follow the song clock with
// their hooks (forwarded to the code stages attached here), one game camera, a fade in when
// created, and state switches that fade out first.
#include "backend/BeatCounter.hpp"
#include "flixel/FlxBasic.hpp"
#include "flixel/addons/ui/FlxUIState.hpp"
#include "hx/Array.hpp"

namespace backend {

class Controls;
class KavroCamera;

class MusicBeatState : public flixel::FlxUIState, public BeatCounter {
    HX_CLASS(MusicBeatState, flixel::FlxUIState)
    explicit MusicBeatState(hx::Dynamic transIn = hx::Dynamic(), hx::Dynamic transOut = hx::Dynamic());

    bool _kavroCameraInitialized = false;
    // Stages append themselves when built; nothing here removes them.
    hx::Ref<hx::Array> stages;

    // Seconds on the current state, for scripts.
    static double timePassedOnState;

    void update(double elapsed) override;
    void create() override;
    virtual void stepHit();
    virtual void beatHit();
    virtual void sectionHit();

    void updateSection();
    void rollbackSection();
    hx::Ref<KavroCamera> initKavroCamera();
    hx::Ref<Controls> get_controls() const;

    // Calls f on every stage that is there, alive and active, in list order.
    template <class F> void stagesFunc(F&& f) {
        // By index: a stage may add another while it runs.
        for (size_t i = 0; i < stages->items.size(); ++i)
            if (auto* stage = stages->items[i].as<flixel::FlxBasic>(); stage && stage->exists && stage->active)
                f(*stage);
    }

    // A null target restarts the current state. skipNextTransIn switches without the fade.
    static void switchState(hx::Ref<flixel::FlxState> nextState = nullptr);
    static void resetState();
    static void startTransition(hx::Ref<flixel::FlxState> nextState = nullptr);
    // Null without a current state; "Invalid Cast" when it is not beat-driven.
    static MusicBeatState* getState();
};

} // namespace backend
