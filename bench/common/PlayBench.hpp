#pragma once
// What the play-state benchmarks share: generated charts, script stand-ins that answer every
// hook at once, so what is measured is the host's side, and per-frame times reported as median
// and p99.
#include "backend/Song.hpp"
#include "backend/StageData.hpp"
#include "kavrolua/HScriptInterface.hpp"
#include "kavrolua/LuaScriptInterface.hpp"
#include "kavrolua/LuaUtils.hpp"
#include "states/PlayState.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace bench {

// A chart at 100 BPM on a stage without scripts: `heads` notes over both rows from 3 s on,
// `spacing` ms apart, each holding `steps` steps (steps + 1 pieces when steps ≥ 1).
inline hx::Ref<hx::Anon> chart(int heads, double spacing, int steps) {
    std::string notes;
    for (int s = 0; s * 16 < heads; ++s) {
        std::string entries;
        for (int i = s * 16; i < std::min(heads, s * 16 + 16); ++i) {
            if (!entries.empty()) entries += ',';
            entries.append("[").append(std::to_string(3000 + i * spacing)).append(",").append(std::to_string(i % 8));
            entries.append(",").append(std::to_string(steps * 150)).append("]");
        }
        if (!notes.empty()) notes += ',';
        notes.append("{\"sectionNotes\":[").append(entries).append("],\"mustHitSection\":");
        notes.append(s % 2 ? "false" : "true").append(",\"sectionBeats\":4}");
    }
    const std::string json = "{\"song\":{\"song\":\"bench\",\"bpm\":100,\"speed\":1,\"needsVoices\":false,"
                             "\"player1\":\"bf\",\"player2\":\"dad\",\"gfVersion\":\"gf\",\"stage\":\"Amongus\","
                             "\"events\":[],\"notes\":[" +
                             notes + "]}}";
    hx::Ref<hx::Anon> song = backend::Song::parseJSONshit(hx::String(json));
    backend::StageData::loadDirectory(song);
    backend::Song::onLoadJson(song);
    return song;
}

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
    hx::Ref<hscript::ScriptCallResult> call(const hx::String&, std::span<const hx::Dynamic>) override {
        return result_;
    }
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
