// Frame pacing of the frame limiter at 60 fps with a light frame (an idle screen): how far each
// frame's length strays from the budget (jitter), and how much of the wait the main thread spends
// on the CPU (target: pacing no worse than a plain sleep-then-spin, wait CPU well under 5 %).
#include "flixel/FlxGame.hpp"
#include "flixel/FlxState.hpp"

#include "ThreadUsage.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Half a millisecond of work, as an idle screen's update and draw take.
void frameWork() {
    const Clock::time_point until = Clock::now() + std::chrono::microseconds(500);
    while (Clock::now() < until)
        benchmark::ClobberMemory();
}

void BM_FrameLimiterPacing(benchmark::State& run) {
    const auto budget = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    double sum = 0, sumSquares = 0, waitCpu = 0, waitWall = 0;
    std::vector<double> misses; // |frame length - budget|, µs
    misses.reserve(static_cast<size_t>(run.max_iterations));
    Clock::time_point start = Clock::now();
    for (auto _ : run) {
        frameWork();
        const Clock::time_point waitStart = Clock::now();
        const double cpuBefore = bench::threadCpuSeconds();
        flixel::FlxGame::waitUntil(start + budget);
        waitCpu += bench::threadCpuSeconds() - cpuBefore;
        const Clock::time_point next = Clock::now();
        waitWall += std::chrono::duration<double>(next - waitStart).count();
        const double error = std::chrono::duration<double, std::micro>(next - start - budget).count();
        sum += error;
        sumSquares += error * error;
        misses.push_back(std::abs(error));
        start = next;
    }
    const auto frames = static_cast<double>(misses.size());
    const double mean = sum / frames;
    // A loaded machine preempts the thread now and then whatever the limiter does: the median
    // and the 95th percentile show the limiter, the standard deviation and the worst show both.
    std::sort(misses.begin(), misses.end());
    run.counters["jitter_us"] = std::sqrt(std::max(0.0, sumSquares / frames - mean * mean));
    run.counters["median_miss_us"] = misses[misses.size() / 2];
    run.counters["p95_miss_us"] = misses[misses.size() * 95 / 100];
    run.counters["worst_us"] = misses.back();
    run.counters["wait_cpu_pct"] = 100 * waitCpu / waitWall;
}
BENCHMARK(BM_FrameLimiterPacing)->Iterations(300)->Unit(benchmark::kMillisecond);

} // namespace
