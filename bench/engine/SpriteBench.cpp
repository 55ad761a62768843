// 10,000 sprites of one atlas, each moving and animating: a frame's update plus the draw
// submission into the camera (target: at most 2 ms), and the camera's replay into the batcher,
// which must stay one draw call.
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/math/FlxPoint.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "openfl/display/BitmapData.hpp"
#include "openfl/display/OpenGLRenderer.hpp"
#include "openfl/display/RenderTarget.hpp"
#include "openfl/geom/Matrix.hpp"

#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int SPRITES = 10000;
constexpr double FRAME = 1 / 60.0;

// Building a Scene resets the global screen size and cameras, so a benchmark makes it before it
// touches FlxG::camera. All sprites share one frames collection and so one atlas, which the
// replay's single draw call depends on.
struct Scene {
    Scene() {
        flixel::FlxG::width = 1280;
        flixel::FlxG::height = 720;
        flixel::FlxG::cameras->reset();
        auto graphic =
            flixel::FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(512, 512), false, "sprite-bench-atlas");
        auto frames = hx::make<flixel::FlxFramesCollection>(graphic);
        // The 64 cells fill the 512×512 atlas row by row: i = 10 lands at x = 10 % 8 * 64 = 128, y
        // = 10 / 8 * 64 = 64.
        for (int i = 0; i < 64; ++i) {
            std::string name = "walk" + std::to_string(i);
            frames->addAtlasFrame(i % 8 * 64, i / 8 * 64, 60, 60, 64, 64, 2, 2, hx::String(name));
        }
        for (int i = 0; i < SPRITES; ++i) {
            // A grid of 100 by 100 whose corners all start inside the 1280×720 view: the last
            // sprite, 9999, sits at x = 99 * 12 = 1188, y = 99 * 7 = 693.
            auto sprite = hx::make<flixel::FlxSprite>(i % 100 * 12, i / 100 * 7);
            sprite->set_frames(frames);
            sprite->animation->addByPrefix("walk", "walk", 24, true);
            sprite->animation->play("walk", true, false, i % 64);
            sprite->velocity->set(i % 7 - 3, i % 5 - 2);
            sprites.push_back(sprite);
        }
    }
    void frame() {
        for (auto& s : sprites) s->update(FRAME);
        // The draws have to fall between lock() and render(), after every sprite has been updated.
        flixel::FlxG::cameras->lock();
        for (auto& s : sprites) s->draw();
        flixel::FlxG::cameras->render();
    }
    std::vector<hx::Ref<flixel::FlxSprite>> sprites;
};

void spriteFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.frame();
    state.counters["quads"] = static_cast<double>(flixel::FlxG::camera->queuedQuads());
}
BENCHMARK(spriteFrame)->Unit(benchmark::kMicrosecond);

void spriteReplay(benchmark::State& state) {
    bench::application();
    Scene scene;
    flixel::FlxG::camera->bgColor = 0; // count the sprites' batch only
    // Fills the camera's queue once, untimed; the loop then replays that same queue with no update
    // or draw in it.
    scene.frame();
    openfl::OpenGLRenderer renderer;
    openfl::RenderTarget target(1280, 720);
    renderer.bindTarget(&target);
    for (auto _ : state) {
        // Without the reset, the counter read after the loop would add up all passes instead of
        // showing the last.
        renderer.resetDrawCalls();
        flixel::FlxG::camera->render(renderer, openfl::Matrix(), 1);
        renderer.flush();
    }
    state.counters["drawCalls"] = renderer.get_drawCalls();
}
BENCHMARK(spriteReplay)->Unit(benchmark::kMicrosecond);

} // namespace
