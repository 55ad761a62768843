// The chart editor's frame, keys and waveform over the shipped content with a busy section:
// 500 notes, half with sustains, 100 of them typed. Targets: a playing frame (update and draw,
// hit sounds on) at most 2 ms median, 3 ms p99, at rates 1 and 3; a held W or S frame at most
// 2 ms, one that changes section at most 5 ms (the scroll benchmark crosses section ends among
// the others); from a sustain key to the redrawn grid at most 5 ms; a waveform redraw at most
// 2 ms at zoom 1 and 8 ms at zoom 24.
#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartingState.hpp"

#include "ShippedContent.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using states::editors::ChartingState;

constexpr double FRAME = 1 / 60.0;

hx::Ref<hx::Anon> busyChart() {
    auto notes = hx::make<hx::Array>();
    for (int i = 0; i < 500; ++i) {
        auto note = hx::make<hx::Array>(std::vector<hx::Dynamic>{i * 3.2, i % 8, i % 2 ? 0 : 150});
        if (i % 5 == 0) note->push("Hurt Note");
        notes->push(note);
    }
    auto section = [](hx::Ref<hx::Array> list) {
        auto s = hx::make<hx::Anon>();
        s->set("sectionNotes", list);
        s->set("sectionBeats", 4);
        s->set("mustHitSection", true);
        return hx::Dynamic(s);
    };
    auto chart = hx::make<hx::Anon>();
    chart->set("song", "Tutorial");
    chart->set("notes", hx::make<hx::Array>(std::vector<hx::Dynamic>{section(notes), section(hx::make<hx::Array>())}));
    chart->set("events", hx::make<hx::Array>());
    chart->set("bpm", 150);
    chart->set("needsVoices", true);
    chart->set("speed", 1);
    chart->set("player1", "bf");
    chart->set("player2", "dad");
    chart->set("gfVersion", "gf");
    chart->set("stage", "stage");
    return chart;
}

// The shipped content, a save slot of its own, and the editor built over the busy chart.
struct Editor {
    Editor() {
        setenv("XDG_DATA_HOME", (content.tree.root() / "data").c_str(), 1);
        flixel::FlxG::save->bind("bench", "QUIB26/QUIB26");
        ChartingState::curSec = 0;
        ChartingState::lastSong = "";
        states::PlayState::SONG = busyChart();
        editor = hx::make<ChartingState>();
        editor->create();
    }
    ~Editor() {
        if (flixel::FlxG::sound->music) flixel::FlxG::sound->music->stop();
        editor->destroy();
        states::PlayState::SONG = nullptr;
    }
    void frame() {
        editor->update(FRAME);
        flixel::FlxG::cameras->lock();
        editor->draw();
        flixel::FlxG::cameras->render();
    }
    bench::ShippedContent content;
    hx::Ref<ChartingState> editor;
};

void BM_ChartEditorPlayingFrame(benchmark::State& state) {
    Editor e;
    e.editor->playSoundBf->set_checked(true);
    e.editor->playSoundDad->set_checked(true);
    e.editor->playbackSpeed = static_cast<double>(state.range(0));
    for (auto _ : state) {
        // Each pass plays the section's first beats again, so markers keep crossing the line.
        if (flixel::FlxG::sound->music->get_time() > 1500 || !flixel::FlxG::sound->music->get_playing()) {
            state.PauseTiming();
            flixel::FlxG::sound->music->play(true, 0);
            state.ResumeTiming();
        }
        e.frame();
    }
}
BENCHMARK(BM_ChartEditorPlayingFrame)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly();

// What a held S does each frame: the time moves on by 700 × elapsed, across section ends.
void BM_ChartEditorScrollFrame(benchmark::State& state) {
    Editor e;
    flixel::FlxSound& music = *flixel::FlxG::sound->music;
    for (auto _ : state) {
        const double next = music.get_time() + 700 * FRAME;
        music.set_time(next > 3000 ? 0 : next);
        e.frame();
    }
}
BENCHMARK(BM_ChartEditorScrollFrame)->Unit(benchmark::kMillisecond);

void BM_ChartEditorSustainKeyToRedrawnGrid(benchmark::State& state) {
    Editor e;
    e.editor->curSelectedNote = states::PlayState::SONG->get("notes").as<hx::Array>()->get(0).as<hx::Anon>()
                                    ->get("sectionNotes").as<hx::Array>()->get(0).as<hx::Array>();
    bool up = true;
    for (auto _ : state) {
        e.editor->changeNoteSustain(up ? backend::Conductor::stepCrochet : -backend::Conductor::stepCrochet);
        up = !up;
    }
}
BENCHMARK(BM_ChartEditorSustainKeyToRedrawnGrid)->Unit(benchmark::kMillisecond);

void BM_ChartEditorWaveformRedraw(benchmark::State& state) {
    Editor e;
    flixel::FlxG::save->data->set("chart_waveformInst", true);
    e.editor->curZoom = static_cast<int>(state.range(0));
    e.editor->updateZoom();
    for (auto _ : state) e.editor->updateWaveform();
}
BENCHMARK(BM_ChartEditorWaveformRedraw)->Arg(2)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
