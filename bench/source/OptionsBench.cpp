// The options screens at their working sizes. Targets: the Gameplay page (14 rows) idle, update
// plus draw submission, at most 1 ms a frame; a sweep frame, which rewrites a value text every
// frame, at most 1 ms; opening a page with warm caches at most 5 ms, in wall time with its first
// frame drawn too; the controls menu's rows (about 55 texts) built in at most 5 ms. The letter
// atlas description is read once per run.
#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "options/ControlsSubState.hpp"
#include "options/GameplaySettingsSubState.hpp"

#include "ContentTree.hpp"
#include "ScreenFrame.hpp"
#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <SDL2/SDL_scancode.h>

namespace {

struct OptionsTree {
    OptionsTree() {
        for (const char* file :
             {"shared/images/alphabet.png", "shared/images/alphabet.xml", "shared/images/checkboxanim.png",
              "shared/images/checkboxanim.xml", "shared/images/titlebg.png", "shared/images/bg.png",
              "shared/images/controllertype.png", "shared/sounds/scrollMenu.ogg", "fonts/vcr.ttf"})
            tree.copy(std::string("assets/") + file);
        backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
        backend::ClientPrefs::data->cacheOnGPU = false;
        if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
        bench::gameScreen();
    }
    bench::ContentTree tree;
};

using bench::frame;
using bench::key;

void BM_GameplayPageIdleFrame(benchmark::State& state) {
    OptionsTree options;
    auto page = hx::make<options::GameplaySettingsSubState>();
    for (auto _ : state) frame(*page);
}
BENCHMARK(BM_GameplayPageIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_GameplayPageSweepFrame(benchmark::State& state) {
    OptionsTree options;
    auto page = hx::make<options::GameplaySettingsSubState>();
    page->nextAccept = 0;
    page->changeSelection(9); // Sick! Hit Window
    backend::ClientPrefs::data->sickWindow = 15;
    key(SDL_SCANCODE_RIGHT, true);
    for (int i = 0; i < 40; ++i) frame(*page);
    for (auto _ : state) {
        frame(*page);
        // Back inside the range, so the sweep keeps rewriting the text.
        if (page->holdValue >= 44) page->holdValue = 15;
    }
    key(SDL_SCANCODE_RIGHT, false);
    flixel::FlxG::keys->update();
}
BENCHMARK(BM_GameplayPageSweepFrame)->Unit(benchmark::kMicrosecond);

void BM_OpenGameplayPage(benchmark::State& state) {
    OptionsTree options;
    hx::make<options::GameplaySettingsSubState>()->destroy();
    for (auto _ : state) hx::make<options::GameplaySettingsSubState>()->destroy();
}
BENCHMARK(BM_OpenGameplayPage)->Unit(benchmark::kMicrosecond);

// What the player waits for: the page built and its first frame drawn, in wall time.
void BM_OpenGameplayPageAndShowIt(benchmark::State& state) {
    OptionsTree options;
    hx::make<options::GameplaySettingsSubState>()->destroy();
    for (auto _ : state) {
        auto page = hx::make<options::GameplaySettingsSubState>();
        frame(*page);
        state.PauseTiming();
        page->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenGameplayPageAndShowIt)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ControlsCreateTexts(benchmark::State& state) {
    OptionsTree options;
    auto menu = hx::make<options::ControlsSubState>();
    for (auto _ : state) menu->createTexts();
    state.counters["texts"] = menu->grpOptions->get_length() + menu->grpBinds->get_length() +
                              menu->grpDisplay->get_length();
}
BENCHMARK(BM_ControlsCreateTexts)->Unit(benchmark::kMicrosecond);

} // namespace
