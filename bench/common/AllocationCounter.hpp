#pragma once
// Heap allocations of the benchmark binary, so a benchmark can show that its path makes none.
#include <benchmark/benchmark.h>

#include <cstddef>

namespace bench {

size_t allocations();

// Allocations per iteration of the loop that ran since `before`, as the "allocs" column.
inline void reportAllocations(benchmark::State& state, size_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations() - before), benchmark::Counter::kAvgIterations);
}

} // namespace bench
