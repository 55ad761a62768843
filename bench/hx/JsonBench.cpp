/*
 * Times JSON in both directions on one generated chart: parsing it from two text layouts, and
 * writing it out in the editor's layout. The tree is built once, on the first call of chart(), and
 * shared by the benchmarks, which only read it. The parsing ones turn it into text before their
 * loop and hand that to parseText(), so both layouts are timed the same way.
 */
#include "hx/Anon.hpp"
#include "hx/Array.hpp"
#include "hx/Json.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// A chart of ~2000 sections whose notes are [time, column, sustain] triples, as the
// chart editor builds it.
hx::Dynamic makeChart() {
    // A fixed seed gives the same chart on every run, so timings stay comparable. Adding, dropping
    // or reordering a next() call changes all the values after it.
    uint32_t seed = 12345;
    // A linear congruential step; the unsigned overflow wraps modulo 2^32 by definition.
    auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
    auto sections = hx::make<hx::Array>();
    double time = 0;
    for (int s = 0; s < 2000; ++s) {
        auto notes = hx::make<hx::Array>();
        for (int n = 0; n < 44; ++n) {
            // Steps of 15.625 to 16.624 keep the times rising and mostly fractional.
            time += 15.625 + (next() % 1000) / 1000.0;
            // The length takes a second draw, made only when the first divides by 4; a draw whose
            // remainder is 1003 gives 1003 / 8.0 = 125.375.
            double sustain = next() % 4 == 0 ? (next() % 4000) / 8.0 : 0.0;
            notes->push(hx::Array::of(std::vector<hx::Dynamic>{time, int32_t(next() % 8), sustain}));
        }
        sections->push(hx::Ref<hx::Anon>(new hx::Anon{{"sectionNotes", notes},
                                                      {"sectionBeats", 4},
                                                      {"mustHitSection", s % 2 == 0},
                                                      {"gfSection", false},
                                                      {"altAnim", false},
                                                      {"changeBPM", false},
                                                      {"bpm", 150}}));
    }
    auto song = hx::Ref<hx::Anon>(new hx::Anon{{"song", "Bench"},
                                               {"bpm", 150},
                                               {"speed", 2.4},
                                               {"needsVoices", true},
                                               {"player1", "bf"},
                                               {"player2", "dad"},
                                               {"notes", sections},
                                               {"events", hx::make<hx::Array>()}});
    return hx::Ref<hx::Anon>(new hx::Anon{{"song", song}});
}

const hx::Dynamic& chart() {
    static const hx::Dynamic value = makeChart();
    return value;
}

void parseText(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        hx::Dynamic parsed = hx::Json::parse(text);
        benchmark::DoNotOptimize(parsed);
        // Freeing the tree is not reading it.
        state.PauseTiming();
        // Drops the last reference while the clock is stopped; left to the end of the scope, the
        // tree would be freed after ResumeTiming() and counted.
        parsed = hx::Dynamic();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["text_MB"] = double(text.size()) / 1e6;
}

// The layout chart files have on disk: one tab per level, ~5 MB.
void BM_JsonStrictParseChartFile(benchmark::State& state) {
    // Static because the library may call this function several times while it settles the
    // iteration count; the text is made only once.
    static const std::string text = hx::Json::editorText(chart());
    parseText(state, text);
}
BENCHMARK(BM_JsonStrictParseChartFile)->Unit(benchmark::kMillisecond);

// The same chart in the compact autosave form: fewer bytes for the same tree.
void BM_JsonStrictParseChartCompact(benchmark::State& state) {
    static const std::string text = hx::Json::stringify(chart());
    parseText(state, text);
}
BENCHMARK(BM_JsonStrictParseChartCompact)->Unit(benchmark::kMillisecond);

void BM_JsonEditorTextChart(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out = hx::Json::editorText(chart());
        // Freeing the string of each pass is timed too, unlike the parsed tree in parseText().
        bytes = out.size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}
BENCHMARK(BM_JsonEditorTextChart)->Unit(benchmark::kMillisecond);

} // namespace
