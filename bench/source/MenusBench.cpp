// The front-end screens over the shipped content. Targets: a boot-warning frame (its shaking
// letters included) at most 1 ms for update plus draw submission; a free-play selection step
// at most 0.5 ms with no file read or image decode; free-play creation over the shipped weeks.
#include "states/BootFlashingState.hpp"
#include "states/FreeplayState.hpp"

#include "ScreenFrame.hpp"
#include "ShippedContent.hpp"

#include <benchmark/benchmark.h>

namespace {

using bench::frame;
using bench::ShippedContent;

void BM_BootWarningFrame(benchmark::State& state) {
    ShippedContent content;
    auto warning = hx::make<states::BootFlashingState>();
    warning->create();
    warning->closeSubState();
    for (auto _ : state) frame(*warning);
    warning->destroy();
}
BENCHMARK(BM_BootWarningFrame)->Unit(benchmark::kMicrosecond);

void BM_FreeplayCreate(benchmark::State& state) {
    ShippedContent content;
    for (auto _ : state) {
        auto picker = hx::make<states::FreeplayState>();
        picker->create();
        state.PauseTiming();
        picker->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FreeplayCreate)->Unit(benchmark::kMillisecond);

void BM_FreeplaySelectionStep(benchmark::State& state) {
    ShippedContent content;
    auto picker = hx::make<states::FreeplayState>();
    picker->create();
    for (auto _ : state) picker->changeSelection(1, "right");
    picker->destroy();
}
BENCHMARK(BM_FreeplaySelectionStep)->Unit(benchmark::kMicrosecond);

} // namespace
