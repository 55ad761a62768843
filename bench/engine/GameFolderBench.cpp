// Cost of keeping a path inside the game's folder, paid by every asset-store look-up and by
// each load that scripts reach by name. Run from the repository root.
#include "lime/utils/Assets.hpp"
#include "sys/GameFolder.hpp"

#include <benchmark/benchmark.h>

namespace {

void BM_GameFolderHoldsAFileThere(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sys::GameFolder::holds("assets/shared/images/menuDesat.png"));
}
BENCHMARK(BM_GameFolderHoldsAFileThere);

void BM_GameFolderHoldsAFileToBeMade(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(sys::GameFolder::holds("mods/new-folder/new-file.txt"));
}
BENCHMARK(BM_GameFolderHoldsAFileToBeMade);

// The whole look-up, confinement included.
void BM_AssetStoreExists(benchmark::State& state) {
    const hx::String id("assets/shared/images/menuDesat.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(lime::Assets::exists(id, "IMAGE"));
}
BENCHMARK(BM_AssetStoreExists);

} // namespace
