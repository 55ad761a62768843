// Controls queries by action name, as every screen asks them each frame: keyboard first, then
// the pads. Target: at most 50 ns a query.
#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/gamepad/FlxGamepadManager.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "lime/app/Event.hpp"

#include <benchmark/benchmark.h>

#include <SDL2/SDL_scancode.h>

namespace {

using backend::Controls;
using flixel::FlxG;

// Fresh input managers with one key held ("note_left") and `pads` controllers connected.
void setUpInput(int pads) {
    // Both managers are replaced on each call, so keys and pads from an earlier benchmark can't
    // carry over into this one.
    FlxG::keys = hx::make<flixel::FlxKeyboard>();
    FlxG::gamepads = hx::make<flixel::FlxGamepadManager>();
    // Ids start at 1: two pads arrive as controllers 1 and 2, and with 0 no event is sent.
    for (int pad = 1; pad <= pads; ++pad) {
        lime::Event added;
        added.type = lime::EventType::ControllerAdded;
        added.controller = pad;
        added.text = "Xbox 360 Controller";
        FlxG::gamepads->handleEvent(added);
    }
    lime::Event key;
    key.type = lime::EventType::KeyDown;
    key.scancode = SDL_SCANCODE_A;
    FlxG::keys->handleEvent(key);
    // The one update comes after the key event; the timed loops never update again, so each query
    // sees the same input state.
    FlxG::keys->update();
}

// The held key answers this one, with two pads connected behind it.
void BM_PressedFromKeyboard(benchmark::State& state) {
    setUpInput(2);
    auto controls = hx::make<Controls>();
    for (auto _ : state)
        benchmark::DoNotOptimize(controls->pressed("note_left"));
}
BENCHMARK(BM_PressedFromKeyboard);

// No event presses this action, so the keyboard look-up misses with no pad to ask.
void BM_NothingWithoutPads(benchmark::State& state) {
    setUpInput(0);
    auto controls = hx::make<Controls>();
    for (auto _ : state)
        benchmark::DoNotOptimize(controls->justPressed("note_right"));
}
BENCHMARK(BM_NothingWithoutPads);

// Same miss as BM_NothingWithoutPads; the difference in time is what two idle pads add.
void BM_NothingOverTwoPads(benchmark::State& state) {
    setUpInput(2);
    auto controls = hx::make<Controls>();
    for (auto _ : state)
        benchmark::DoNotOptimize(controls->justPressed("note_right"));
}
BENCHMARK(BM_NothingOverTwoPads);

// Goes through a property getter instead of passing an action name.
void BM_PropertyOverTwoPads(benchmark::State& state) {
    setUpInput(2);
    auto controls = hx::make<Controls>();
    for (auto _ : state)
        benchmark::DoNotOptimize(controls->get_ACCEPT());
}
BENCHMARK(BM_PropertyOverTwoPads);

} // namespace
