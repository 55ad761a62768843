// A whole game frame of 10,000 moving, animating sprites through the real loop
// and GL path (update, draw, the camera's replay, the batch handed to the driver), without the
// buffer swap: the main thread's time a frame, its CPU time per sprite and its page faults a frame
// (target: fewer than 50), with one draw call per batch. The CPU time per sprite is held against
// LÖVE 11.4 drawing the same crowd (bench/love/crowd, which bench.sh runs when LÖVE is installed)
// on the same machine in the same run: at most LÖVE's. The machine's state moves both by a
// fifth or more from hour to hour, so only figures taken side by side compare.
// On a software renderer (Mesa's llvmpipe under Xvfb, as in CI) about three quarters of it is the
// driver's triangle setup and binning for the batch, whose memory the allocator must keep between
// frames.
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/FlxState.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "openfl/Lib.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/Stage.hpp"

#include "SharedApplication.hpp"
#include "ThreadUsage.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int SPRITES = 10000;

// `count` sprites of one atlas of their own, so each set is one batch.
void addSprites(flixel::FlxState& state, int count, const char* key) {
    auto graphic = flixel::FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(512, 512), false, key);
    auto frames = hx::make<flixel::FlxFramesCollection>(graphic);
    for (int i = 0; i < 64; ++i)
        frames->addAtlasFrame(i % 8 * 64, i / 8 * 64, 60, 60, 64, 64, 2, 2, hx::String("walk" + std::to_string(i)));
    for (int i = 0; i < count; ++i) {
        auto sprite = hx::make<flixel::FlxSprite>(i % 100 * 12, i / 100 * 7);
        sprite->set_frames(frames);
        sprite->animation->addByPrefix("walk", "walk", 24, true);
        sprite->animation->play("walk", true, false, i % 64);
        sprite->velocity->set(i % 7 - 3, i % 5 - 2);
        state.add(sprite);
    }
}

// The crowd, and a few sprites of another picture over it, as a score display would be: a
// frame hands the driver batches of different sizes. Built in create, as a game's state is:
// pictures made before the switch are gone after it.
class Crowd : public flixel::FlxState {
public:
    void create() override {
        flixel::FlxState::create();
        addSprites(*this, SPRITES, "game-frame-bench-crowd");
        addSprites(*this, 40, "game-frame-bench-display");
    }
};

void gameFrame(benchmark::State& run) {
    lime::Application& app = bench::application();
    const int width = app.window().get_width(), height = app.window().get_height();
    openfl::Lib::setStage(hx::make<openfl::Stage>(width, height));
    auto game = hx::make<flixel::FlxGame>(width, height, nullptr, 60, 60, true, false);
    openfl::Lib::get_current()->addChild(game);
    game->requestSwitch(hx::make<Crowd>());
    for (int i = 0; i < 3; ++i) { // the switch, first uploads, the driver's first allocations
        game->frame(1000.0 / 60, false);
        app.window().swapBuffers();
    }
    game->renderer().resetDrawCalls();
    double cpuSeconds = 0;
    long faults = 0;
    for (auto _ : run) {
        const double cpuBefore = bench::threadCpuSeconds();
        const long faultsBefore = bench::threadFaults();
        game->frame(1000.0 / 60, false);
        cpuSeconds += bench::threadCpuSeconds() - cpuBefore;
        faults += bench::threadFaults() - faultsBefore;
        run.PauseTiming();
        app.window().swapBuffers();
        run.ResumeTiming();
    }
    const auto frames = static_cast<double>(run.iterations());
    run.counters["drawCalls"] =
        benchmark::Counter(game->renderer().get_drawCalls(), benchmark::Counter::kAvgIterations);
    run.counters["cpuPerSprite_us"] = cpuSeconds * 1e6 / frames / (SPRITES + 40);
    run.counters["cpu_ms"] = cpuSeconds * 1e3 / frames;
    run.counters["pageFaults"] = static_cast<double>(faults) / frames;
    if (flixel::FlxState* s = game->get_state()) s->destroy();
    flixel::FlxG::cameras->attach(nullptr);
    openfl::Lib::setStage(nullptr);
    if (flixel::FlxG::game == game) flixel::FlxG::game = nullptr;
}
BENCHMARK(gameFrame)->Unit(benchmark::kMillisecond);

} // namespace
