// One frame of animation for 1,000 sprites of one atlas, each playing a looped animation at
// 24 fps (target: at most 50 µs a frame).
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

} // namespace
