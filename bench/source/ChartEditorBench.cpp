// The chart editor and its play-test on a large chart: 10,000 notes in 200 sections, 500 of
// them in the shown and the next section, and 50 event groups. Targets: opening (create) at
// most 300 ms with warm caches; a redraw of the shown sections at most 4 ms; printing the chart
// file, the autosave with its flush, and reading the text back at most 50 ms each; building a
// play-test of 4,000 heads and 20,000 sustain pieces at most 100 ms; a play-test frame with
// 2,000 notes in play at most 2 ms; a judged hit with its pop-ups at most 150 us, with the
// pop-ups recycled so that a long run stays bounded. Also the frames of many notes due at one
// instant in a play-test.
#include "backend/ClientPrefs.hpp"
#include "backend/Conductor.hpp"
#include "backend/Controls.hpp"
#include "backend/Song.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/group/FlxTypedGroup.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/tweens/FlxTween.hpp"
#include "flixel/tweens/FlxTweenManager.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Json.hpp"
#include "objects/Note.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartingState.hpp"
#include "states/editors/EditorPlayState.hpp"

#include "PlayBench.hpp"
#include "ShippedContent.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

using states::PlayState;
using states::editors::ChartingState;
using states::editors::EditorPlayState;


hx::Ref<hx::Array> list(std::initializer_list<hx::Dynamic> items) {
    return hx::make<hx::Array>(std::vector<hx::Dynamic>(items));
}

// `sections` four-beat sections at 150 BPM; the first two hold `dense` notes each, the rest
// share what is left of `notes`; `events` groups spread over the song. `sustain` ms on each note.
hx::Ref<hx::Anon> bigChart(int sections, int notes, int dense, int events, double sustain) {
    auto song = hx::make<hx::Anon>();
    song->set("song", "Bench");
    song->set("bpm", 150);
    song->set("speed", 1);
    song->set("needsVoices", false);
    auto all = hx::make<hx::Array>();
    const int rest = (notes - 2 * dense) / std::max(sections - 2, 1);
    for (int s = 0; s < sections; ++s) {
        auto section = hx::make<hx::Anon>();
        auto entries = hx::make<hx::Array>();
        const int count = s < 2 ? dense : rest;
        for (int i = 0; i < count; ++i)
            entries->push(hx::Dynamic(list({s * 1600.0 + 1600.0 * i / count, i % 8, sustain, i % 3 ? "" : "Hurt Note"})));
        section->set("sectionNotes", hx::Dynamic(entries));
        section->set("sectionBeats", 4);
        section->set("mustHitSection", s % 2 == 0);
        all->push(hx::Dynamic(section));
    }
    song->set("notes", hx::Dynamic(all));
    auto groups = hx::make<hx::Array>();
    for (int e = 0; e < events; ++e)
        groups->push(hx::Dynamic(list({1600.0 * sections * (events - e) / events,
                                       hx::Dynamic(list({hx::Dynamic(list({"Play Sound", "x", ""}))}))})));
    song->set("events", hx::Dynamic(groups));
    return song;
}

hx::Ref<ChartingState> openedEditor() {
    auto editor = hx::make<ChartingState>();
    editor->create();
    return editor;
}

void BM_ChartEditorOpen(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = bigChart(200, 10000, 250, 50, 0);
    openedEditor()->destroy(); // the caches warm
    for (auto _ : state) {
        auto editor = openedEditor();
        state.PauseTiming();
        editor->destroy();
        editor = nullptr;
        state.ResumeTiming();
    }
    PlayState::SONG = nullptr;
}
BENCHMARK(BM_ChartEditorOpen)->Unit(benchmark::kMillisecond);

void BM_ChartEditorRedraw(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = bigChart(200, 10000, 250, 50, 400);
    auto editor = openedEditor();
    for (auto _ : state) editor->updateGrid();
    editor->destroy();
    PlayState::SONG = nullptr;
}
BENCHMARK(BM_ChartEditorRedraw)->Unit(benchmark::kMillisecond);

void BM_ChartFilePrint(benchmark::State& state) {
    bench::ShippedContent content;
    auto song = bigChart(200, 10000, 250, 50, 0);
    auto file = hx::make<hx::Anon>();
    file->set("song", hx::Dynamic(song));
    auto* events = song->get("events").as<hx::Array>();
    auto editor = hx::make<ChartingState>();
    for (auto _ : state) {
        std::stable_sort(events->items.begin(), events->items.end(), [&](const hx::Dynamic& a, const hx::Dynamic& b) {
            return editor->sortByTime(hx::Ref<hx::Array>(a.as<hx::Array>()), hx::Ref<hx::Array>(b.as<hx::Array>())) < 0;
        });
        benchmark::DoNotOptimize(hx::Json::editorText(hx::Dynamic(file)));
        state.PauseTiming();
        std::reverse(events->items.begin(), events->items.end());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChartFilePrint)->Unit(benchmark::kMillisecond);

void BM_ChartAutosave(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = bigChart(200, 10000, 250, 50, 0);
    if (!flixel::FlxG::save->get_isBound()) flixel::FlxG::save->bind("bench", "QUIB26/bench");
    auto editor = hx::make<ChartingState>();
    editor->_song = PlayState::SONG;
    for (auto _ : state) editor->autosaveSong();
    flixel::FlxG::save->erase();
    PlayState::SONG = nullptr;
}
BENCHMARK(BM_ChartAutosave)->Unit(benchmark::kMillisecond);

void BM_ChartParseBack(benchmark::State& state) {
    auto file = hx::make<hx::Anon>();
    file->set("song", hx::Dynamic(bigChart(200, 10000, 250, 50, 0)));
    const hx::String text(hx::Json::editorText(hx::Dynamic(file)));
    for (auto _ : state) benchmark::DoNotOptimize(backend::Song::parseJSONshit(text));
}
BENCHMARK(BM_ChartParseBack)->Unit(benchmark::kMillisecond);

void BM_PlaytestBuild(benchmark::State& state) {
    bench::ShippedContent content;
    // 4,000 heads with 400 ms sustains: 5 pieces each at 100 ms steps.
    PlayState::SONG = bigChart(200, 4000, 20, 0, 400);
    backend::Conductor::songPosition = 0;
    backend::Conductor::set_bpm(150);
    for (auto _ : state) {
        auto play = hx::make<EditorPlayState>(1);
        state.PauseTiming();
        play->destroy();
        play = nullptr;
        backend::Conductor::set_bpm(150);
        state.ResumeTiming();
    }
    PlayState::SONG = nullptr;
}
BENCHMARK(BM_PlaytestBuild)->Unit(benchmark::kMillisecond);

void BM_PlaytestFrame(benchmark::State& state) {
    bench::ShippedContent content;
    // 2,000 notes in play: the lead-in clock held far before them, so none is ever killed.
    PlayState::SONG = bigChart(2, 2000, 1000, 0, 0);
    backend::Conductor::songPosition = 0;
    backend::Conductor::set_bpm(150);
    auto play = hx::make<EditorPlayState>(1);
    play->spawnTime = 1e9;
    const auto hold = [&] { play->timerToStart = 1e6; };
    hold();
    play->update(1 / 60.0);
    for (auto _ : state) {
        hold();
        play->update(1 / 60.0);
    }
    state.counters["notes"] = static_cast<double>(play->notes->members.size());
    play->destroy();
    PlayState::SONG = nullptr;
}
BENCHMARK(BM_PlaytestFrame)->Unit(benchmark::kMicrosecond);

// `range(0)` notes over both rows due at one instant: the frame they all enter play in, the
// frame the opponent's notes are hit and leave in, and the frame the player's pass their
// receptors unhit (the play-test has no bot play). Target: each frame grows linearly with the
// count.
void BM_PlaytestDueTogether(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = bench::chart(static_cast<int>(state.range(0)), 0, 0);
    constexpr double frame = 1 / 60.0;
    for (auto _ : state) {
        state.PauseTiming();
        backend::Conductor::songPosition = 0;
        backend::Conductor::set_bpm(100);
        auto play = hx::make<EditorPlayState>(1);
        // The clock runs on the frames alone: there is no track to start.
        play->startingSong = false;
        const auto frameAt = [&](double time) {
            backend::Conductor::songPosition = time - frame * 1000;
            const auto start = std::chrono::steady_clock::now();
            play->update(frame);
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        };
        state.counters["spawnFrame_ms"] = frameAt(1500);
        state.counters["entered"] = static_cast<double>(play->notes->members.size());
        frameAt(3000); // the opponent's notes reach their time
        state.counters["hitFrame_ms"] = frameAt(3000 + frame * 1000);
        state.counters["passFrame_ms"] = frameAt(3000 + play->noteKillOffset + 1);
        state.counters["left"] = static_cast<double>(play->notes->members.size());
        state.counters["misses"] = play->songMisses;
        play->destroy();
        play = nullptr;
        state.ResumeTiming();
    }
    PlayState::SONG = nullptr;
}
BENCHMARK(BM_PlaytestDueTogether)
    ->Arg(10000)
    ->Arg(100000)
    ->ArgName("notes")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_PlaytestHit(benchmark::State& state) {
    bench::ShippedContent content;
    PlayState::SONG = bigChart(2, 0, 0, 0, 0);
    auto play = hx::make<EditorPlayState>(1);
    play->create();
    for (auto _ : state) {
        state.PauseTiming();
        auto note = hx::make<objects::Note>(0, 0);
        note->mustPress = true;
        state.ResumeTiming();
        play->popUpScore(note);
        // 20 hits a second: a twentieth of a second passes between them.
        state.PauseTiming();
        play->update(0.05);
        flixel::FlxTween::globalManager->update(0.05);
        state.ResumeTiming();
    }
    state.counters["members"] = static_cast<double>(play->members.size());
    play->destroy();
    PlayState::SONG = nullptr;
}
BENCHMARK(BM_PlaytestHit)->Unit(benchmark::kMicrosecond)->Iterations(1200);

} // namespace
