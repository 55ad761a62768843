// One frame's update walk over a state of 2,000 moving objects (target: at most 100 µs).
#include "flixel/FlxObject.hpp"
#include "flixel/FlxState.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_StateUpdateWalk(benchmark::State& run) {
    auto state = hx::make<flixel::FlxState>();
    for (int i = 0; i < 2000; ++i) {
        auto object = hx::make<flixel::FlxObject>(i, i, 10, 10);
        object->velocity->set(30, -20);
        object->acceleration->set(0, 5);
        state->add(object);
    }
    for (auto _ : run) {
        state->tryUpdate(1.0 / 60);
        benchmark::ClobberMemory();
    }
    run.SetItemsProcessed(run.iterations() * 2000);
}
BENCHMARK(BM_StateUpdateWalk)->Unit(benchmark::kMicrosecond);

} // namespace
