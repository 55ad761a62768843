// One update of a tween manager running 1,000 eased property tweens on sprites (target: at most
// 100 µs). The tweens loop, so every iteration measures the same steady state.
#include "flixel/FlxSprite.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "hx/Anon.hpp"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int TWEENS = 1000;

void tweenManagerUpdate(benchmark::State& state) {
    std::vector<hx::Ref<flixel::FlxSprite>> sprites;
    flixel::TweenOptions options;
    options.type = flixel::FlxTweenType::PINGPONG;
    for (int i = 0; i < TWEENS; ++i) {
        auto sprite = hx::make<flixel::FlxSprite>();
        options.ease = flixel::FlxEase::all()[i % flixel::FlxEase::all().size()].ease;
        hx::Dynamic values(hx::make<hx::Anon>(std::initializer_list<std::pair<std::string, hx::Dynamic>>{
            {i % 2 ? "x" : "scale.x", 100.0 + i}}));
        flixel::FlxTween::tween(hx::Dynamic(sprite), values, 1.0 + (i % 7) * 0.1, options);
        sprites.push_back(sprite);
    }
    auto& manager = *flixel::FlxTween::globalManager;
    for (auto _ : state) {
        manager.update(1.0 / 60);
        benchmark::DoNotOptimize(sprites.back()->x);
    }
    state.counters["tweens"] = static_cast<double>(manager.get_length());
    manager.clear();
}

} // namespace

BENCHMARK(tweenManagerUpdate)->Unit(benchmark::kMicrosecond);
