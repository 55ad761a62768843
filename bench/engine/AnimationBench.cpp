// One frame of animation for 1,000 sprites of one atlas, each playing a looped animation at
// 24 fps (target: at most 50 µs a frame), and one animation added by prefix from 200,000
// frames of a huge atlas (target: at most 100 ms; it grew with the square of the frames).
#include "flixel/FlxSprite.hpp"
#include "flixel/animation/FlxAnimationController.hpp"
#include "flixel/graphics/FlxGraphic.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "openfl/display/BitmapData.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int SPRITES = 1000;

hx::Ref<flixel::FlxFramesCollection> atlas() {
    auto graphic = flixel::FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(512, 512), false, "bench-atlas");
    auto frames = hx::make<flixel::FlxFramesCollection>(graphic);
    for (int i = 0; i < 64; ++i) {
        std::string name = i < 32 ? "idle" : "dance";
        name += std::to_string(i % 32);
        frames->addAtlasFrame(i % 8 * 64, i / 8 * 64, 60, 60, 64, 64, 2, 2, hx::String(name));
    }
    return frames;
}

void animationUpdate(benchmark::State& state) {
    auto frames = atlas();
    std::vector<hx::Ref<flixel::FlxSprite>> sprites;
    for (int i = 0; i < SPRITES; ++i) {
        auto sprite = hx::make<flixel::FlxSprite>();
        sprite->set_frames(frames);
        sprite->animation->addByPrefix("idle", "idle", 24, true);
        sprite->animation->addByPrefix("dance", "dance", 24, true);
        sprite->animation->play(i % 2 ? "idle" : "dance", true, false, i % 32);
        sprites.push_back(sprite);
    }
    for (auto _ : state) {
        for (const auto& sprite : sprites)
            sprite->animation->update(1.0 / 60);
    }
    state.SetItemsProcessed(state.iterations() * SPRITES);
}
BENCHMARK(animationUpdate)->Unit(benchmark::kMicrosecond);

void addByPrefixHugeAtlas(benchmark::State& state) {
    constexpr int FRAMES = 200000;
    auto graphic = flixel::FlxGraphic::fromBitmapData(hx::make<openfl::BitmapData>(64, 64), false, "bench-huge-atlas");
    auto frames = hx::make<flixel::FlxFramesCollection>(graphic);
    // Numbered out of order, with frames of another prefix between them, so the sort has work.
    for (int i = 0; i < FRAMES; ++i) {
        const int number = static_cast<int>((i * 7919LL) % FRAMES);
        std::string name = (i % 10 == 0 ? "idle" : "walk") + std::to_string(number);
        frames->addAtlasFrame(0, 0, 1, 1, 1, 1, 0, 0, hx::String(name));
    }
    auto sprite = hx::make<flixel::FlxSprite>();
    sprite->set_frames(frames);
    for (auto _ : state) {
        sprite->animation->addByPrefix("walk", "walk", 24, true);
        benchmark::DoNotOptimize(sprite->animation->getByName("walk"));
    }
    state.counters["frames"] = static_cast<double>(sprite->animation->getByName("walk")->get_numFrames());
}
BENCHMARK(addByPrefixHugeAtlas)->Unit(benchmark::kMillisecond);

} // namespace
