// Cost of a 40-character text that changes every frame (the FPS counter case): laying it
// out, painting it and uploading it as an FlxText, or laying it out and batching its glyph
// quads as a TextField. Run under xvfb-run (or SDL_VIDEODRIVER=offscreen).
#include "flixel/text/FlxText.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/text/TextField.hpp"

#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// A second's worth of counter texts, 40 characters each, built before timing starts.
std::vector<hx::String> counterTexts() {
    std::filesystem::current_path(KAVRO_SOURCE_DIR);
    std::vector<hx::String> texts;
    for (int frame = 0; frame < 60; ++frame) {
        char line[64];
        std::snprintf(line, sizeof line, "FPS: %3d | Memory: %6.2f MB | Frame %03d", 55 + frame % 6, 100 + frame * 0.37,
                      frame * 7919 % 1000);
        texts.emplace_back(line);
    }
    return texts;
}

void flxText(benchmark::State& state, flixel::FlxTextBorderStyle border) {
    bench::application();
    const std::vector<hx::String> texts = counterTexts();
    auto text = hx::make<flixel::FlxText>(0, 0, 0, texts[0], 16);
    text->setFormat("vcr.ttf", 16, flixel::FlxColor::WHITE, "left", border, flixel::FlxColor::BLACK);
    size_t frame = 0;
    for (auto _ : state) {
        text->set_text(texts[++frame % texts.size()]);
        text->drawFrame();
        benchmark::DoNotOptimize(text->get_pixels()->getTexture());
    }
    state.counters["chars"] = static_cast<double>(texts[0].length());
}

void BM_FlxTextChangingEveryFrame(benchmark::State& state) {
    flxText(state, flixel::FlxTextBorderStyle::NONE);
}
void BM_OutlinedFlxTextChangingEveryFrame(benchmark::State& state) {
    flxText(state, flixel::FlxTextBorderStyle::OUTLINE);
}

void BM_TextFieldChangingEveryFrame(benchmark::State& state) {
    lime::Application& app = bench::application();
    const std::vector<hx::String> texts = counterTexts();
    openfl::OpenGLRenderer renderer;
    renderer.bindTarget(nullptr, app.window().get_width(), app.window().get_height());
    auto field = hx::make<openfl::TextField>();
    field->set_defaultTextFormat(hx::make<openfl::TextFormat>("flashing.ttf", 14, 0xFFFFFF));
    field->set_autoSize(openfl::AutoSize::LEFT);
    const openfl::Matrix identity;
    size_t frame = 0;
    for (auto _ : state) {
        field->set_text(texts[++frame % texts.size()]);
        field->render(renderer, identity, 1);
        renderer.flush();
    }
}

BENCHMARK(BM_FlxTextChangingEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OutlinedFlxTextChangingEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextFieldChangingEveryFrame)->Unit(benchmark::kMicrosecond);

} // namespace
