// The front-end screens over the shipped content. Targets: a boot-warning frame (its shaking
// letters included) at most 1 ms for update plus draw submission; the switch from the title to
// the main menu (destroy, cache clearing, create) at most 100 ms; free play over 100 songs of
// 420 × 420 thumbnails created in at most 300 ms, a selection step at most 0.5 ms with no file
// opened ("opens"); the story menu over 50 weeks created in at most 150 ms, a difficulty change
// at most 0.5 ms with no file opened.
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/BitmapFrontEnd.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "openfl/utils/Assets.hpp"
#include "states/BootFlashingState.hpp"
#include "states/FreeplayState.hpp"
#include "states/MainQUIB.hpp"
#include "states/StoryMenuState.hpp"
#include "states/TitleState.hpp"

#include "FileOpenCounter.hpp"
#include "ShippedContent.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using bench::frame;
using bench::ShippedContent;

std::string numbered(const char* stem, int i) {
    return stem + std::to_string(i);
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// The shipped content with 100 more songs in one week of the mods root, each with its own copy
// of a shipped 420 × 420 thumbnail.
struct HundredSongs : ShippedContent {
    HundredSongs() {
        const std::filesystem::path source =
            std::filesystem::path(KAVRO_SOURCE_DIR) / "assets/shared/images/freeplay/thumbnails/gorblefake.png";
        std::string songs;
        for (int i = 0; i < 100; ++i) {
            const std::string name = numbered("bench-song-", i);
            songs += std::string(i ? "," : "") + "[\"" + name + "\", \"bf\", [100, 100, 100]]";
            const auto thumbnail = tree.root() / "mods/images/freeplay/thumbnails" / (name + ".png");
            std::filesystem::create_directories(thumbnail.parent_path());
            std::filesystem::copy_file(source, thumbnail);
        }
        writeFile(tree.root() / "mods/weeks/bench.json",
                  "{\"songs\": [" + songs + "], \"weekCharacters\": [\"dad\", \"bf\", \"gf\"], \"storyName\": \"Bench\", "
                  "\"weekName\": \"Bench\", \"startUnlocked\": true, \"hideFreeplay\": false, \"difficulties\": \"\"}");
    }
};

// The shipped week and 49 more in the mods root, each with a song and its own title picture.
struct FiftyWeeks : ShippedContent {
    FiftyWeeks() {
        const std::filesystem::path picture =
            std::filesystem::path(KAVRO_SOURCE_DIR) / "assets/shared/images/storymenu/week1.png";
        for (int i = 0; i < 49; ++i) {
            const std::string name = numbered("benchweek", i);
            writeFile(tree.root() / "mods/weeks" / (name + ".json"),
                      "{\"songs\": [[\"gorblefake\", \"bf\", [100, 100, 100]]], \"weekCharacters\": [\"dad\", \"bf\", "
                      "\"gf\"], \"storyName\": \"" + name + "\", \"weekName\": \"" + name + "\", "
                      "\"startUnlocked\": true, \"hideStoryMode\": false, \"difficulties\": \"\"}");
            const auto title = tree.root() / "mods/images/storymenu" / (name + ".png");
            std::filesystem::create_directories(title.parent_path());
            std::filesystem::copy_file(picture, title);
        }
    }
};

// Every picture is read and decoded again after this.
void forgetImages() {
    backend::Paths::currentTrackedAssets.clear();
    backend::Paths::localTrackedAssets = {};
    flixel::FlxG::bitmap->reset();
    openfl::Assets::cache->clear();
}

// A new `Screen` created once per iteration; its destruction is not timed.
template <class Screen> void createEach(benchmark::State& state) {
    for (auto _ : state) {
        auto screen = hx::make<Screen>();
        screen->create();
        state.PauseTiming();
        screen->destroy();
        state.ResumeTiming();
    }
}

void reportOpens(benchmark::State& state, size_t before) {
    state.counters["opens"] =
        benchmark::Counter(static_cast<double>(bench::fileOpens() - before), benchmark::Counter::kAvgIterations);
}

void BM_BootWarningFrame(benchmark::State& state) {
    ShippedContent content;
    auto warning = hx::make<states::BootFlashingState>();
    warning->create();
    warning->closeSubState();
    for (auto _ : state) frame(*warning);
    warning->destroy();
}
BENCHMARK(BM_BootWarningFrame)->Unit(benchmark::kMicrosecond);

void BM_FreeplayCreate(benchmark::State& state) {
    ShippedContent content;
    createEach<states::FreeplayState>(state);
}
BENCHMARK(BM_FreeplayCreate)->Unit(benchmark::kMillisecond);

void BM_FreeplaySelectionStep(benchmark::State& state) {
    ShippedContent content;
    auto picker = hx::make<states::FreeplayState>();
    picker->create();
    for (auto _ : state) picker->changeSelection(1, "right");
    picker->destroy();
}
BENCHMARK(BM_FreeplaySelectionStep)->Unit(benchmark::kMicrosecond);

void BM_TitleToMainMenu(benchmark::State& state) {
    ShippedContent content;
    for (auto _ : state) {
        state.PauseTiming();
        forgetImages();
        auto title = hx::make<states::TitleState>();
        title->create();
        state.ResumeTiming();
        title->destroy();
        backend::Paths::clearStoredMemory();
        backend::Paths::clearUnusedMemory();
        auto menu = hx::make<states::MainQUIB>();
        menu->create();
        state.PauseTiming();
        menu->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TitleToMainMenu)->Unit(benchmark::kMillisecond);

void BM_FreeplayCreateHundredSongs(benchmark::State& state) {
    HundredSongs content;
    const size_t before = bench::fileOpens();
    for (auto _ : state) {
        auto picker = hx::make<states::FreeplayState>();
        picker->create();
        state.PauseTiming();
        state.counters["songs"] = static_cast<double>(picker->songs.size());
        picker->destroy();
        forgetImages(); // cold each time: every thumbnail is read and decoded again
        state.ResumeTiming();
    }
    reportOpens(state, before);
}
BENCHMARK(BM_FreeplayCreateHundredSongs)->Unit(benchmark::kMillisecond);

void BM_FreeplaySelectionStepHundredSongs(benchmark::State& state) {
    HundredSongs content;
    auto picker = hx::make<states::FreeplayState>();
    picker->create();
    const size_t before = bench::fileOpens();
    for (auto _ : state) picker->changeSelection(1, "right");
    reportOpens(state, before);
    picker->destroy();
}
BENCHMARK(BM_FreeplaySelectionStepHundredSongs)->Unit(benchmark::kMicrosecond);

void BM_StoryMenuCreateFiftyWeeks(benchmark::State& state) {
    FiftyWeeks content;
    createEach<states::StoryMenuState>(state);
}
BENCHMARK(BM_StoryMenuCreateFiftyWeeks)->Unit(benchmark::kMillisecond);

void BM_StoryMenuDifficultyChangeFiftyWeeks(benchmark::State& state) {
    FiftyWeeks content;
    auto menu = hx::make<states::StoryMenuState>();
    menu->create();
    // Every week and difficulty seen once, so the loop measures the steady step.
    for (int w = 0; w < 50; ++w) {
        menu->changeWeek(1);
        for (int d = 0; d < 3; ++d) menu->changeDifficulty(1);
    }
    const size_t before = bench::fileOpens();
    for (auto _ : state) menu->changeDifficulty(1);
    reportOpens(state, before);
    menu->destroy();
}
BENCHMARK(BM_StoryMenuDifficultyChangeFiftyWeeks)->Unit(benchmark::kMicrosecond);

} // namespace
