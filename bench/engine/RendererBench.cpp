// Cost of one frame's worth of sprites through the quad batcher: 10,000 quads of one
// texture, submitted and flushed. Run under xvfb-run (or SDL_VIDEODRIVER=offscreen).
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/OpenGLRenderer.hpp"

#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int QUADS = 10000;

// What a timed frame covers: the batcher's own work only, up to handing the batch to GL,
// or also waiting for the GPU (a pixel read back).
enum class Span { Submit, SubmitAndFlush, UntilDrawn };

void submitFrame(benchmark::State& state, Span span) {
    lime::Application& app = bench::application();
    openfl::OpenGLRenderer renderer;
    hx::Ref<openfl::BitmapData> atlas = hx::make<openfl::BitmapData>(256, 256, true, 0xFFFFFFFF);
    const int width = app.window().get_width(), height = app.window().get_height();
    renderer.bindTarget(nullptr, width, height);
    openfl::Quad quad;
    quad.bitmap = atlas.get();
    quad.sourceWidth = quad.sourceHeight = 32;
    for (auto _ : state) {
        renderer.resetDrawCalls();
        for (int i = 0; i < QUADS; ++i) {
            quad.sourceX = static_cast<float>(i % 8 * 32);
            quad.tx = static_cast<float>(i * 7 % width);
            quad.ty = static_cast<float>(i * 13 % height);
            quad.multiplier[3] = static_cast<float>(i % 10) / 10.0f;
            renderer.draw(quad);
        }
        if (span == Span::Submit) state.PauseTiming();
        renderer.flush();
        if (span == Span::UntilDrawn) benchmark::DoNotOptimize(renderer.readPixels(0, 0, 1, 1));
        if (span == Span::Submit) state.ResumeTiming();
    }
    state.counters["drawCalls"] = renderer.get_drawCalls();
    state.counters["quads/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * QUADS, benchmark::Counter::kIsRate);
}

void BM_Submit10kQuads(benchmark::State& state) {
    submitFrame(state, Span::Submit);
}
void BM_SubmitAndFlush10kQuads(benchmark::State& state) {
    submitFrame(state, Span::SubmitAndFlush);
}
void BM_SubmitFlushAndDraw10kQuads(benchmark::State& state) {
    submitFrame(state, Span::UntilDrawn);
}

BENCHMARK(BM_Submit10kQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubmitAndFlush10kQuads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SubmitFlushAndDraw10kQuads)->Unit(benchmark::kMicrosecond);

} // namespace
