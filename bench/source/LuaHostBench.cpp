// The Lua host at play-state sizes. Targets: a property read from Lua by path, full round trip,
// at most 200 ns a call (a write 250 ns); no allocation to resolve a plain field path nor for a
// call with number arguments answering nothing or a marker; "onUpdate" on 50 scripts in turn
// at most 50 µs with an empty function (15 µs with none); one script built (the whole function
// table, empty chunk) at most 0.5 ms; 200 tweens with an onUpdate over 10 scripts at most 2 ms a
// frame.
#include "flixel/FlxSprite.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "hx/Bind.hpp"
#include "hx/Map.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "kavrolua/VandroLua.hpp"
#include "llua/Lua_helper.hpp"
#include "states/PlayState.hpp"

#include "AllocationCounter.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using kavrolua::LuaUtils;
using kavrolua::VandroLua;

// The registries and characters the host reaches by name, as the play state has them.
class BenchPlayState : public states::PlayState {
    HX_CLASS(BenchPlayState, states::PlayState)
    hx::Ref<hx::StringMap> variables = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartSprites = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartTexts = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartTweens = hx::make<hx::StringMap>();
    hx::Ref<hx::Array> luaArray = hx::make<hx::Array>();
    hx::Ref<flixel::FlxSprite> boyfriend = hx::make<flixel::FlxSprite>(100, 200);
    hx::Ref<flixel::FlxSprite> dad = hx::make<flixel::FlxSprite>(300, 400);
    bool isDead = false;

    hx::Dynamic getLuaObject(const hx::String& tag, bool includeTexts) {
        if (const hx::Dynamic* v = modchartSprites->table.find(tag.view())) return *v;
        if (const hx::Dynamic* v = includeTexts ? modchartTexts->table.find(tag.view()) : nullptr) return *v;
        const hx::Dynamic* v = variables->table.find(tag.view());
        return v ? *v : hx::Dynamic();
    }
    void callOnLuas(const hx::String& name, const hx::Dynamic& args) {
        const std::vector<hx::Dynamic>& list = args.as<hx::Array>()->items;
        for (const hx::Dynamic& entry : luaArray->items)
            entry.as<VandroLua>()->call(name, list);
    }
};

HX_REGISTER {
    hx::bind<BenchPlayState>("bench.PlayState")
        .extends<states::PlayState>()
        .var("variables", &BenchPlayState::variables)
        .var("modchartSprites", &BenchPlayState::modchartSprites)
        .var("modchartTexts", &BenchPlayState::modchartTexts)
        .var("modchartTweens", &BenchPlayState::modchartTweens)
        .var("luaArray", &BenchPlayState::luaArray)
        .var("boyfriend", &BenchPlayState::boyfriend)
        .var("dad", &BenchPlayState::dad)
        .var("isDead", &BenchPlayState::isDead)
        .method("getLuaObject", &BenchPlayState::getLuaObject, hx::arg("tag"), hx::arg("includeTexts") = true)
        .method("callOnLuas", &BenchPlayState::callOnLuas, hx::arg("name"), hx::arg("args") = nullptr);
}

// A running play state; getProperty and setProperty are the reflection group's, on the host's
// paths.
struct Scene {
    Scene() {
        llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
        play = hx::make<BenchPlayState>();
        states::PlayState::instance = play.get();
    }
    ~Scene() {
        flixel::FlxTween::globalManager->clear();
        for (const hx::Dynamic& entry : play->luaArray->items)
            entry.as<VandroLua>()->stop();
        VandroLua::lastCalledScript = nullptr;
        states::PlayState::instance = nullptr;
    }
    hx::Ref<VandroLua> script(const std::string& source) { return hx::make<VandroLua>(hx::String(source)); }

    hx::Ref<BenchPlayState> play;
};

// Lua loops of `calls` round trips; the time per call is the "per_call" column.
void luaLoop(benchmark::State& st, const char* body) {
    Scene scene;
    auto s = scene.script(std::string("function loop(n) for i = 1, n do ") + body + " end end");
    constexpr int calls = 10'000;
    const hx::Dynamic args[] = {calls};
    for (auto _ : st)
        s->call("loop", args);
    st.counters["per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void LuaGetProperty(benchmark::State& st) {
    luaLoop(st, "getProperty('boyfriend.x')");
}
BENCHMARK(LuaGetProperty)->Unit(benchmark::kMillisecond);

void LuaSetProperty(benchmark::State& st) {
    luaLoop(st, "setProperty('boyfriend.x', i)");
}
BENCHMARK(LuaSetProperty)->Unit(benchmark::kMillisecond);

void LuaResolvePlainPath(benchmark::State& st) {
    Scene scene;
    const kavrolua::PathSteps paths[] = {LuaUtils::splitPath("boyfriend.x"), LuaUtils::splitPath("dad.scale.x")};
    const size_t before = bench::allocations();
    for (auto _ : st)
        for (const auto& parts : paths)
            benchmark::DoNotOptimize(
                LuaUtils::getVarInArray(LuaUtils::getPropertyLoop(parts, true, true), parts.back()));
    bench::reportAllocations(st, before);
}
BENCHMARK(LuaResolvePlainPath);

// The play state's pass of "onUpdate" over 50 scripts; arg 1: the scripts define it (empty),
// and answer a marker in one of every ten.
void LuaOnUpdatePass(benchmark::State& st) {
    Scene scene;
    std::vector<hx::Ref<VandroLua>> scripts;
    for (int i = 0; i < 50; ++i)
        scripts.push_back(scene.script(!st.range(0)  ? "x = 1"
                                       : i % 10 == 0 ? "function onUpdate(e) return Function_Continue end"
                                                     : "function onUpdate(e) end"));
    const hx::Dynamic args[] = {0.016};
    const hx::String name = "onUpdate";
    const size_t before = bench::allocations();
    for (auto _ : st)
        for (const auto& s : scripts)
            benchmark::DoNotOptimize(s->call(name, args));
    bench::reportAllocations(st, before);
}
BENCHMARK(LuaOnUpdatePass)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void LuaBuildScript(benchmark::State& st) {
    Scene scene;
    for (auto _ : st) {
        auto s = scene.script("");
        s->stop();
        scene.play->luaArray->items.clear();
    }
}
BENCHMARK(LuaBuildScript)->Unit(benchmark::kMicrosecond);

// One frame of 200 script tweens whose onUpdate reaches every one of 10 scripts.
void LuaTweenFrame(benchmark::State& st) {
    Scene scene;
    std::vector<hx::Ref<VandroLua>> scripts;
    for (int i = 0; i < 10; ++i)
        scripts.push_back(scene.script("steps = 0\nfunction step(tag, vars) steps = steps + 1 end"));
    scripts[0]->lua->doString("for i = 1, 200 do startTween('t' .. i, 'boyfriend', {x = 500}, 1e9, "
                              "{onUpdate = 'step'}) end");
    for (auto _ : st)
        flixel::FlxTween::globalManager->update(1.0 / 60);
}
BENCHMARK(LuaTweenFrame)->Unit(benchmark::kMillisecond);

} // namespace
