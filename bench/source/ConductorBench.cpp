// Song-clock look-ups over a chart with 1,000 tempo changes, as every beat-driven state makes
// one each frame. Target: at most 50 ns a look-up, no allocation ("allocs" column).
#include "backend/Conductor.hpp"

#include "AllocationCounter.hpp"

#include <benchmark/benchmark.h>



namespace {

using backend::BPMChange;
using backend::Conductor;

constexpr int changes = 1000;

// A change every 16 steps, alternating between two tempos; returns the song's length in ms.
double mapChanges() {
    Conductor::bpmChangeMap.clear();
    double time = 0;
    for (int i = 0; i < changes; ++i) {
        const double bpm = i % 2 ? 150 : 120;
        const double stepCrochet = 60 / bpm * 1000 / 4;
        Conductor::bpmChangeMap.push_back({i * 16, time, bpm, stepCrochet});
        time += stepCrochet * 16;
    }
    return time;
}


// Song times spread over the whole chart, so every look-up lands somewhere else.
template <class Lookup> void runLookups(benchmark::State& state, Lookup lookup) {
    const double length = mapChanges();
    double time = 0;
    const double stride = length / 997.3;
    const size_t before = bench::allocations();
    for (auto _ : state) {
        benchmark::DoNotOptimize(lookup(time));
        time += stride;
        if (time > length) time -= length;
    }
    bench::reportAllocations(state, before);
}

void BM_GetBPMFromSeconds(benchmark::State& state) {
    runLookups(state, [](double t) { return Conductor::getBPMFromSeconds(t).bpm; });
}
BENCHMARK(BM_GetBPMFromSeconds);

void BM_GetStep(benchmark::State& state) {
    runLookups(state, [](double t) { return Conductor::getStep(t); });
}
BENCHMARK(BM_GetStep);

} // namespace
