#pragma once
// The base of every sub-state: the base state's counters and hooks on the music playing
// under it, and nothing else (no camera, fade, stages or switching).
#include "backend/BeatCounter.hpp"
#include "flixel/FlxSubState.hpp"

namespace backend {

class Controls;

class MusicBeatSubstate : public flixel::FlxSubState, public BeatCounter {
    HX_CLASS(MusicBeatSubstate, flixel::FlxSubState)
    MusicBeatSubstate();

    void update(double elapsed) override;
    virtual void stepHit();
    virtual void beatHit();
    virtual void sectionHit();

    void updateSection();
    void rollbackSection();
    hx::Ref<Controls> get_controls() const;
};

} // namespace backend
