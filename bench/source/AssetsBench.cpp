// Asset look-ups, song-path names, the mod list refresh and the week reload.
#include "backend/ClientPrefs.hpp"
#include "backend/Mods.hpp"
#include "backend/Paths.hpp"
#include "backend/WeekData.hpp"

#include "ContentTree.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using Tree = bench::ContentTree;

void copyImage(const Tree& tree, const std::string& relative) {
    fs::create_directories((tree.root() / relative).parent_path());
    fs::copy_file(fs::path(KAVRO_SOURCE_DIR) / "tests/fixtures/engine/quad.png", tree.root() / relative);
}

// The hand-out list grows at every hit; a screen change would empty it.
void handOutsCleared(size_t& n) {
    if ((++n & 0xFFFF) == 0) backend::Paths::localTrackedAssets.clear();
}

void imageHit(benchmark::State& state, const char* file) {
    Tree tree;
    copyImage(tree, file);
    backend::ClientPrefs::data->cacheOnGPU = false;
    const hx::String name = "a";
    if (!backend::Paths::image(name)) state.SkipWithError("image did not load");
    size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend::Paths::image(name));
        handOutsCleared(n);
    }
    backend::Paths::currentTrackedAssets.clear();
    backend::Paths::localTrackedAssets.clear();
}

// Found in the mods root: the cache answers before any file test.
void BM_ImageCacheHitModsRoot(benchmark::State& state) {
    imageHit(state, "mods/images/a.png");
}
BENCHMARK(BM_ImageCacheHitModsRoot);

// Built in: the mod copies are tested first, but a screen tests each absent one only once.
// Target: at most 200 ns a hit.
void BM_ImageCacheHitBuiltIn(benchmark::State& state) {
    imageHit(state, "assets/shared/images/a.png");
}
BENCHMARK(BM_ImageCacheHitBuiltIn);

// The same with a current mod and two global mods, none holding the image.
void BM_ImageCacheHitBuiltInUnderMods(benchmark::State& state) {
    backend::Mods::currentModDirectory = "current";
    backend::Mods::globalMods = {"g1", "g2"};
    imageHit(state, "assets/shared/images/a.png");
    backend::Mods::currentModDirectory = "";
    backend::Mods::globalMods = {};
}
BENCHMARK(BM_ImageCacheHitBuiltInUnderMods);

void BM_FormatToSongPath(benchmark::State& state) {
    const hx::String name = "Rock & Roll: Part 2!"; // 20 characters
    for (auto _ : state)
        benchmark::DoNotOptimize(backend::Paths::formatToSongPath(name));
}
BENCHMARK(BM_FormatToSongPath);

void BM_ModListRefresh100(benchmark::State& state) {
    Tree tree;
    std::string list;
    for (int i = 0; i < 100; ++i) {
        fs::create_directories("mods/mod" + std::to_string(i));
        if (i % 2 == 0) list += "mod" + std::to_string(i) + (i % 4 == 0 ? "|1\n" : "|0\n");
    }
    tree.write("modsList.txt", list);
    for (auto _ : state)
        backend::Mods::updateModList();
}
BENCHMARK(BM_ModListRefresh100)->Unit(benchmark::kMillisecond);

void BM_WeekReload50(benchmark::State& state) {
    Tree tree;
    std::string listed;
    for (int i = 0; i < 50; ++i) {
        const std::string id = "week" + std::to_string(i);
        const std::string folder = i < 20 ? "assets/shared/weeks/" : (i < 35 ? "mods/weeks/" : "mods/m/weeks/");
        tree.write(
            folder + id + ".json",
            R"({"songs": [["a", "dad", [1, 2, 3]], ["b", "bf", [4, 5, 6]]], "weekCharacters": ["dad", "bf", "gf"],
                       "weekBackground": "stage", "storyName": "S", "weekName": "W", "freeplayColor": [1, 2, 3],
                       "startUnlocked": true, "hideFreeplay": false, "difficulties": ""})");
        if (i < 10) listed += id + "\n";
    }
    tree.write("assets/shared/weeks/weekList.txt", listed);
    tree.write("modsList.txt", "m|1");
    backend::Mods::updateModList();
    for (auto _ : state)
        backend::WeekData::reloadWeekFiles(false);
    if (backend::WeekData::weeksList.size() != 50) state.SkipWithError("not every week loaded");
}
BENCHMARK(BM_WeekReload50)->Unit(benchmark::kMillisecond);

} // namespace
