// The chart editor's frame, keys and waveform over the shipped content with a busy section:
// 500 notes, half with sustains, 100 of them typed. Targets: a playing frame (update and draw,
// hit sounds on) at most 2 ms median, 3 ms p99, at rates 1 and 3; a held W or S frame at most
// 2 ms, one that changes section at most 5 ms (the scroll benchmark crosses section ends among
// the others); from a sustain key to the redrawn grid at most 5 ms; a waveform redraw at most
// 2 ms at zoom 1 and 8 ms at zoom 24; a three-minute 44.1 kHz stereo track decoded for the
// waveform at most 100 ms, once, and kept with its sound; the six side-panel pages built over
// 500 characters, 200 stages, 100 note types and 100 custom events at most 50 ms.
#include "backend/Conductor.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/FlxUIDropDownMenu.hpp"
#include "flixel/addons/ui/FlxUIInputText.hpp"
#include "flixel/addons/ui/FlxUINumericStepper.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/addons/ui/FlxUICheckBox.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "flixel/util/FlxSave.hpp"
#include "openfl/media/Sound.hpp"
#include "states/PlayState.hpp"
#include "states/editors/ChartingState.hpp"
#include "tests/engine/media/SoundFixtures.hpp"
#include "tests/source/editors/ChartEditorFixtureChart.hpp"

#include "ShippedContent.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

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
    return chart_editor_test::tutorialChart(
        hx::make<hx::Array>(std::vector<hx::Dynamic>{section(notes), section(hx::make<hx::Array>())}));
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

// The waveform's first redraw decodes its track whole; later ones reuse the kept samples.
void BM_ChartEditorTrackDecode(benchmark::State& state) {
    tone::TempDir dir;
    const std::string path = dir.file("Inst.ogg");
    if (!tone::write(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone::samples(180))) {
        state.SkipWithError("the track could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A sound of its own each pass: the asset cache would hand back the decoded one.
        auto track = hx::make<flixel::FlxSound>();
        track->loadEmbedded(hx::Dynamic(openfl::Sound::fromFile(path)));
        if (!track->sound()) {
            state.SkipWithError("the track did not load");
            return;
        }
        state.ResumeTiming();
        auto samples = track->sound()->samples();
        state.PauseTiming();
        if (!samples || samples->frames() < 180 * tone::RATE || track->sound()->samples() != samples) {
            state.SkipWithError("the track was not decoded whole and kept");
            return;
        }
        track->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ChartEditorTrackDecode)->Unit(benchmark::kMillisecond);

// Large listings spread over the mods root and the current mod.
void writeListings(const bench::ContentTree& tree) {
    backend::Mods::currentModDirectory = "Big";
    for (int i = 0; i < 500; ++i)
        tree.write((i % 2 ? "mods/Big/characters/char" : "mods/characters/char") + std::to_string(i) + ".json", "{}");
    for (int i = 0; i < 200; ++i)
        tree.write((i % 2 ? "mods/Big/stages/stage" : "mods/stages/stage") + std::to_string(i) + ".json", "{}");
    for (int i = 0; i < 100; ++i)
        tree.write("mods/custom_notetypes/Type " + std::to_string(i) + (i % 2 ? ".lua" : ".txt"), "");
    for (int i = 0; i < 100; ++i)
        tree.write("mods/Big/custom_events/Event " + std::to_string(i) + ".txt", "What event " + std::to_string(i) + " does.");
}

// The six pages again into a fresh panel, as the editor's opening builds them.
void BM_ChartEditorPagesOverLargeListings(benchmark::State& state) {
    Editor e;
    writeListings(e.content.tree);
    const auto builtInEvents = hx::make<ChartingState>()->eventStuff;
    ChartingState& editor = *e.editor;
    size_t listed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.eventStuff = builtInEvents;
        editor.blockPressWhileTypingOn.clear();
        editor.blockPressWhileTypingOnStepper.clear();
        editor.blockPressWhileScrolling.clear();
        editor.UI_box = ChartingState::newPanel();
        state.ResumeTiming();
        editor.addSongUI();
        editor.addSectionUI();
        editor.addNoteUI();
        editor.addEventsUI();
        editor.addChartingUI();
        editor.addDataUI();
        listed = editor.curNoteTypes.size() + editor.eventStuff.size();
    }
    if (listed < 200) state.SkipWithError("the note types and events were not all listed");
    backend::Mods::currentModDirectory = "";
}
BENCHMARK(BM_ChartEditorPagesOverLargeListings)->Unit(benchmark::kMillisecond);

} // namespace
