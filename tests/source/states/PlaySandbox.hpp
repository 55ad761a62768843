#pragma once
// A clock sandbox for scenes that reach the play state: a save slot of their own, so no score or
// setting reaches the next test, and no fade out of the state they leave.
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/util/FlxSave.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"
#include "tests/source/timing/ClockSandbox.hpp"

namespace states_test {

class PlaySandbox : public timing_test::ClockSandbox {
protected:
    void SetUp() override {
        ClockSandbox::SetUp();
        save_ = flixel::FlxG::save;
        flixel::FlxG::save = hx::make<flixel::FlxSave>();
        flixel::FlxTransitionableState::skipNextTransOut = true;
    }
    void TearDown() override {
        testing_engine::SceneHarness::dropMusic();
        flixel::FlxTransitionableState::skipNextTransOut = false;
        flixel::FlxG::save = save_;
        ClockSandbox::TearDown();
    }

private:
    hx::Ref<flixel::FlxSave> save_;
};

} // namespace states_test
