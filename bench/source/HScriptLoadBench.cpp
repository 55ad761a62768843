// What starting one 300-line HScript file costs the play state: parse, resolve, the game's
// preset and the first run, as the host does it.
#include "kavrolua/HScript.hpp"

#include <benchmark/benchmark.h>

namespace {

void HScriptLoad300Lines(benchmark::State& st) {
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "function step" + std::to_string(i) + "(a, b) {\n";
        text += "  var t = a * " + std::to_string(i) + " + b; if (t > 10) t -= 3; else t += 2;\n";
        text += "  return [t, 'v$t', {x: t}]; }\n";
    }
    for (auto _ : st) {
        auto s = hx::make<kavrolua::HScript>(hx::Dynamic(), hx::String(text));
        if (!s->parsingException.isNull()) st.SkipWithError(s->parsingException.toString().c_str());
        s->destroy();
    }
}
BENCHMARK(HScriptLoad300Lines)->Unit(benchmark::kMicrosecond);

} // namespace
