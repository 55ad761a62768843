#pragma once
// What the play-state benchmarks share: script stand-ins that answer every hook at once, so
// what is measured is the host's side, and per-frame times reported as median and p99.
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "states/PlayState.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

class QuietLua : public kavrolua::LuaScriptInterface {
public:
    hx::Dynamic call(const hx::String&, std::span<const hx::Dynamic>) override {
        return hx::Dynamic(kavrolua::LuaUtils::Function_Continue);
    }
    void set(const hx::String&, const hx::Dynamic&) override {}
    void stop() override { closed = true; }
};

class QuietHScript : public kavrolua::HScriptInterface {
public:
    QuietHScript() : result_(hx::make<hscript::ScriptCallResult>()) { result_->succeeded = true; }
    bool exists(const hx::String&) const override { return true; }
    hx::Ref<hscript::ScriptCallResult> call(const hx::String&, std::span<const hx::Dynamic>) override { return result_; }
    void set(const hx::String&, const hx::Dynamic&) override {}
    void destroy() override {}

private:
    hx::Ref<hscript::ScriptCallResult> result_;
};

inline void addQuietScripts(states::PlayState& play, int lua, int hscript) {
    for (int i = 0; i < lua; ++i)
        play.luaArray.push_back(hx::make<QuietLua>());
    for (int i = 0; i < hscript; ++i)
        play.hscriptArray.push_back(hx::make<QuietHScript>());
}

class FrameTimes {
public:
    // Room for every frame up front, so recording one allocates nothing.
    FrameTimes() { times_.reserve(1 << 20); }
    void start() { at_ = std::chrono::steady_clock::now(); }
    void stop() {
        times_.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - at_).count());
    }
    // "p50_us" and "p99_us" counters.
    void report(benchmark::State& state) {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        state.counters["p50_us"] = times_[times_.size() / 2];
        state.counters["p99_us"] = times_[std::min(times_.size() - 1, times_.size() * 99 / 100)];
    }

private:
    std::chrono::steady_clock::time_point at_;
    std::vector<double> times_;
};

} // namespace bench
