// The editors menu, both week pages and the menu-character editor over the shipped content.
// Targets: an editors-menu frame at most 1 ms with no allocation once steady; a story page
// made in at most 100 ms, a keystroke with 50 rows at most 1 ms and an idle frame at most
// 2 ms; a free-play page of 50 rows made in at most 150 ms, a selection step at most 0.5 ms
// and an idle frame at most 2 ms; a menu-character offset step at most 0.1 ms, a preview
// rebuild from a cached atlas at most 5 ms and an idle frame at most 1 ms; a 100-row week
// printed and parsed back in at most 1 ms.
#include "backend/WeekData.hpp"
#include "hx/Json.hpp"
#include "states/editors/MasterEditorMenu.hpp"
#include "states/editors/MenuCharacterEditorState.hpp"
#include "states/editors/WeekEditorFreeplayState.hpp"
#include "states/editors/WeekEditorState.hpp"

#include "AllocationCounter.hpp"
#include "ShippedContent.hpp"

#include <benchmark/benchmark.h>

namespace {

using bench::frame;
using bench::ShippedContent;
using states::editors::WeekEditorFreeplayState;
using states::editors::WeekEditorState;

hx::Ref<hx::Anon> weekOf(int rows) {
    hx::Ref<hx::Anon> week = backend::WeekData::createWeekFile();
    auto songs = hx::make<hx::Array>();
    for (int i = 0; i < rows; ++i)
        songs->push(hx::make<hx::Array>(std::vector<hx::Dynamic>{
            hx::String("song-" + std::to_string(i)), hx::String("dad"), hx::Array::of(std::vector<double>{146, 113.5, 253})}));
    week->set("songs", songs);
    return week;
}

template <class Screen> void settle(Screen& screen) {
    screen.create();
    screen.closeSubState();
    frame(screen);
}

// The screen `make` builds, created once per iteration.
template <class Make> void createEach(benchmark::State& state, Make make) {
    ShippedContent content;
    for (auto _ : state) {
        auto screen = make();
        screen->create();
        state.PauseTiming();
        screen->destroy();
        state.ResumeTiming();
    }
}

// `body` run on one settled screen that `make` builds.
template <class Make, class Body> void onSettled(Make make, Body body) {
    ShippedContent content;
    auto screen = make();
    settle(*screen);
    body(*screen);
    screen->destroy();
}

template <class Make> void idleFrames(benchmark::State& state, Make make) {
    onSettled(make, [&](auto& screen) {
        for (auto _ : state) frame(screen);
    });
}

auto storyPage = [] { return hx::make<WeekEditorState>(weekOf(50)); };
auto freeplayPage = [] { return hx::make<WeekEditorFreeplayState>(weekOf(50)); };
auto menuCharacterEditor = [] { return hx::make<states::editors::MenuCharacterEditorState>(); };

void BM_EditorsMenuFrame(benchmark::State& state) {
    onSettled([] { return hx::make<states::editors::MasterEditorMenu>(); }, [&](auto& menu) {
        for (int i = 0; i < 60; ++i)
            frame(menu);
        const size_t before = bench::allocations();
        for (auto _ : state) frame(menu);
        bench::reportAllocations(state, before);
    });
}
BENCHMARK(BM_EditorsMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_WeekStoryPageCreate(benchmark::State& state) {
    createEach(state, [] { return hx::make<WeekEditorState>(); });
}
BENCHMARK(BM_WeekStoryPageCreate)->Unit(benchmark::kMillisecond);

void BM_WeekStoryKeystroke(benchmark::State& state) {
    onSettled(storyPage, [&](WeekEditorState& page) {
        const hx::String texts[] = {page.songsInputText->get_text() + "x", page.songsInputText->get_text()};
        const hx::Dynamic sender(page.songsInputText.get());
        int n = 0;
        for (auto _ : state) {
            page.songsInputText->set_text(texts[n++ & 1]);
            page.getEvent("change_input_text", sender, nullptr, nullptr);
        }
    });
}
BENCHMARK(BM_WeekStoryKeystroke)->Unit(benchmark::kMicrosecond);

void BM_WeekStoryIdleFrame(benchmark::State& state) {
    idleFrames(state, storyPage);
}
BENCHMARK(BM_WeekStoryIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_WeekFreeplayPageCreate(benchmark::State& state) {
    createEach(state, freeplayPage);
}
BENCHMARK(BM_WeekFreeplayPageCreate)->Unit(benchmark::kMillisecond);

void BM_WeekFreeplaySelectionStep(benchmark::State& state) {
    onSettled(freeplayPage, [&](WeekEditorFreeplayState& page) {
        for (auto _ : state) page.changeSelection(1);
    });
}
BENCHMARK(BM_WeekFreeplaySelectionStep)->Unit(benchmark::kMicrosecond);

void BM_WeekFreeplayIdleFrame(benchmark::State& state) {
    idleFrames(state, freeplayPage);
}
BENCHMARK(BM_WeekFreeplayIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuCharacterOffsetStep(benchmark::State& state) {
    onSettled(menuCharacterEditor, [&](states::editors::MenuCharacterEditorState& editor) {
        hx::Array& position = *editor.characterFile->get("position").as<hx::Array>();
        int x = 0;
        for (auto _ : state) {
            position.items[0] = ++x;
            editor.updateOffset();
        }
    });
}
BENCHMARK(BM_MenuCharacterOffsetStep)->Unit(benchmark::kMicrosecond);

void BM_MenuCharacterReload(benchmark::State& state) {
    onSettled(menuCharacterEditor, [&](states::editors::MenuCharacterEditorState& editor) {
        for (auto _ : state) editor.reloadSelectedCharacter();
    });
}
BENCHMARK(BM_MenuCharacterReload)->Unit(benchmark::kMillisecond);

void BM_MenuCharacterIdleFrame(benchmark::State& state) {
    idleFrames(state, menuCharacterEditor);
}
BENCHMARK(BM_MenuCharacterIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_WeekPrintAndParse(benchmark::State& state) {
    const hx::Dynamic week(weekOf(100));
    for (auto _ : state) benchmark::DoNotOptimize(hx::Json::parse(hx::Json::editorText(week)));
}
BENCHMARK(BM_WeekPrintAndParse)->Unit(benchmark::kMicrosecond);

} // namespace
