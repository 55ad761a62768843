// The interpreter against LuaJIT's interpreter (jit.off): each HScript case also times the same
// work in Lua once and shows HScript time over Lua time as "vs_lua". Plus the allocation-free
// paths and the per-frame hook cost of ten scripts.
#include "AllocationCounter.hpp"
#include "flixel/FlxSprite.hpp"
#include "hscript/Script.hpp"
#include "llua/State.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

// Seconds of the fastest of a few runs of `run` in a fresh Lua state with the JIT off.
double luaSeconds(const char* source, int runs = 3) {
    hx::Ref<llua::State> lua = llua::State::open();
    lua->doString("jit.off()");
    lua->doString(source);
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        lua->call("run", {});
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Both sides by their fastest run, so a busy machine weighs on neither more than the other.
void compare(benchmark::State& st, hscript::Script& script, const char* lua) {
    double luaTime = luaSeconds(lua);
    double best = 1e9;
    for (auto _ : st) {
        auto start = std::chrono::steady_clock::now();
        auto r = script.call("run");
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!r->succeeded) st.SkipWithError(r->exceptions[0].what());
    }
    luaTime = std::min(luaTime, luaSeconds(lua));
    st.counters["hscript_ms"] = best * 1000;
    st.counters["lua_ms"] = luaTime * 1000;
    st.counters["vs_lua"] = best / luaTime;
}

void HScriptFib25(benchmark::State& st) {
    hscript::Script s("function fib(n) return n < 2 ? n : fib(n - 1) + fib(n - 2);\n"
                      "function run() return fib(25);");
    compare(st, s,
            "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
            "function run() return fib(25) end");
}
BENCHMARK(HScriptFib25)->Unit(benchmark::kMillisecond);

void HScriptArithmeticLoop(benchmark::State& st) {
    hscript::Script s("function run() {\n"
                      "  var a = 0; var f = 0.0;\n"
                      "  for (i in 0...1000000) { a = a + i * 3 - i % 7; f = f + i * 0.5; }\n"
                      "  return f + a;\n"
                      "}");
    compare(st, s,
            "function run() local a = 0 local f = 0.0\n"
            "  for i = 0, 999999 do a = a + i * 3 - i % 7 f = f + i * 0.5 end\n"
            "  return f + a end");
}
BENCHMARK(HScriptArithmeticLoop)->Unit(benchmark::kMillisecond);

void HScriptFieldReadWrite(benchmark::State& st) {
    hscript::Script s("function run() for (i in 0...1000000) o.x = o.x + 1;");
    auto sprite = hx::make<flixel::FlxSprite>(0.0, 0.0);
    s.set("o", hx::Dynamic(sprite));
    compare(st, s,
            "o = {x = 0, y = 0, alpha = 1, angle = 0, visible = true}\n"
            "function run() for i = 1, 1000000 do o.x = o.x + 1 end end");
}
BENCHMARK(HScriptFieldReadWrite)->Unit(benchmark::kMillisecond);

// A script's own record, as mods keep state: {x: 0} against a Lua table.
void HScriptRecordFieldReadWrite(benchmark::State& st) {
    hscript::Script s("function run() { var o = {x: 0}; for (i in 0...1000000) o.x = o.x + 1; return o.x; }");
    compare(st, s, "function run() local o = {x = 0} for i = 1, 1000000 do o.x = o.x + 1 end return o.x end");
}
BENCHMARK(HScriptRecordFieldReadWrite)->Unit(benchmark::kMillisecond);

// A local's reads and writes and Int/Float arithmetic allocate nothing: "allocs" stays 0.
void HScriptLocalsAllocateNothing(benchmark::State& st) {
    hscript::Script s("function run() { var a = 1; var f = 0.5; for (i in 0...1000) { a = a * 3 + i; f = f * 1.5 - a; } return a; }");
    s.call("run");
    size_t before = bench::allocations();
    size_t calls = 0;
    for (auto _ : st) {
        benchmark::DoNotOptimize(s.call("run"));
        ++calls;
    }
    // What one call itself costs (its result record) is measured apart and taken off.
    size_t perCall = 0;
    {
        hscript::Script empty("function run() {}");
        size_t b = bench::allocations();
        empty.call("run");
        perCall = bench::allocations() - b;
    }
    st.counters["allocs_per_pass"] = static_cast<double>(bench::allocations() - before - perCall * calls) /
                                     static_cast<double>(calls * 1000);
}
BENCHMARK(HScriptLocalsAllocateNothing)->Unit(benchmark::kMicrosecond);

// What the play state does every frame: ask each of ten scripts for onUpdate and call it.
void HScriptOnUpdateTenScripts(benchmark::State& st) {
    std::vector<std::unique_ptr<hscript::Script>> scripts;
    for (int i = 0; i < 10; ++i) scripts.push_back(std::make_unique<hscript::Script>("function onUpdate(elapsed) {}"));
    const hx::Dynamic args[] = {hx::Dynamic(0.016)};
    for (auto _ : st)
        for (auto& s : scripts)
            if (s->exists("onUpdate")) benchmark::DoNotOptimize(s->call("onUpdate", args));
}
BENCHMARK(HScriptOnUpdateTenScripts)->Unit(benchmark::kMicrosecond);

} // namespace
