// Cost of one call from Lua into a registered callback: the closure, the dispatcher,
// argument and result conversion.
#include "llua/Convert.hpp"
#include "llua/Lua_helper.hpp"
#include "llua/State.hpp"

#include <benchmark/benchmark.h>

namespace {

int dispatch(lua_State* L, const std::string& name) {
    hx::Dynamic result = hx::call(llua::Lua_helper::callbacks()->get(name), llua::Convert::Arguments(L));
    if (result.isNull()) return 0;
    llua::Convert::toLua(L, result);
    return 1;
}

void LuaCallbackCall(benchmark::State& st) {
    llua::Lua_helper::setDispatcher(&dispatch);
    hx::Ref<llua::State> lua = llua::State::open();
    llua::Lua_helper::add_callback(lua->raw(), "addOne",
                                   hx::function([](hx::Args a) { return hx::Dynamic(a[0].asFloat() + 1); }));
    lua->doString("function loop(n) local s = 0 for i = 1, n do s = s + addOne(i) end return s end");
    constexpr int calls = 1'000'000;
    const hx::Dynamic args[] = {calls};
    for (auto _ : st)
        benchmark::DoNotOptimize(lua->call("loop", args).value);
    // Shown as seconds per call ("45n" is 45 ns).
    st.counters["per_call"] =
        benchmark::Counter(calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(LuaCallbackCall)->Unit(benchmark::kMillisecond);

} // namespace
