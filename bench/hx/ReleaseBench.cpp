#include "hx/Anon.hpp"
#include "hx/Array.hpp"

#include <benchmark/benchmark.h>

namespace {

// Times only the drop of the last reference to a tree that `build` makes afresh each time.
template <class Build> void timeFree(benchmark::State& state, Build build, int objects) {
    for (auto _ : state) {
        state.PauseTiming();
        hx::Dynamic tree = build();
        state.ResumeTiming();
        tree = hx::Dynamic();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * objects);
}

// The common shape: a shallow list of small records holding number triples, as charts are.
void BM_FreeShallowTree(benchmark::State& state) {
    constexpr int rows = 20000;
    timeFree(
        state,
        [] {
            auto list = hx::make<hx::Array>();
            for (int i = 0; i < rows; ++i) {
                auto triple = hx::Array::of(std::vector<hx::Dynamic>{i * 0.5, i % 8, 0.0});
                list->push(hx::Ref<hx::Anon>(new hx::Anon{{"n", triple}, {"i", i}}));
            }
            return hx::Dynamic(list);
        },
        rows * 2 + 1);
}
BENCHMARK(BM_FreeShallowTree)->Unit(benchmark::kMicrosecond);

// A list in a list, 100 000 levels down: freed in a loop, not by recursion.
void BM_FreeDeepChain(benchmark::State& state) {
    constexpr int depth = 100000;
    timeFree(
        state,
        [] {
            hx::Dynamic v;
            for (int i = 0; i < depth; ++i)
                v = hx::Dynamic(hx::make<hx::Array>(std::vector<hx::Dynamic>{v}));
            return v;
        },
        depth);
}
BENCHMARK(BM_FreeDeepChain)->Unit(benchmark::kMicrosecond);

} // namespace
