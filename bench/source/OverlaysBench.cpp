// The overlays at their working sizes. Targets: a 100-letter text assigned to an Alphabet in at
// most 0.2 ms (its atlas description parsed once), and a dialogue line of 10,000 to 160,000
// letters set in time linear in its length (about 1 µs a letter); the pause menu (10 items) and the changers
// menu (a numeric row held, its value text rebuilt every frame) at most 1 ms a frame for update
// plus draw submission; a dialogue box with 4 portraits typing a 200-letter line at delay 0.01
// at most 1 ms a frame; game over without scripts at most 0.5 ms a frame; a cut-scene of 1,000
// timed events scheduled in at most 5 ms, then at most 0.05 ms a frame.
#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Difficulty.hpp"
#include "cutscenes/CutsceneHandler.hpp"
#include "cutscenes/DialogueBoxKavro.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/FlxGame.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "hx/Json.hpp"
#include "objects/Alphabet.hpp"
#include "openfl/Lib.hpp"
#include "states/PlayState.hpp"
#include "substates/GameOverSubstate.hpp"
#include "substates/GameplayChangersSubstate.hpp"
#include "substates/PauseSubState.hpp"

#include "ContentTree.hpp"
#include "SharedApplication.hpp"

#include <benchmark/benchmark.h>

#include <SDL2/SDL_scancode.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr double FRAME = 1 / 60.0;

// The game's menu art, sounds, font and characters in a throw-away tree.
struct MenuTree {
    MenuTree() {
        for (const char* file :
             {"shared/images/alphabet.png", "shared/images/alphabet.xml", "shared/images/checkboxanim.png",
              "shared/images/checkboxanim.xml", "shared/images/speech_bubble.png", "shared/images/speech_bubble.xml",
              "shared/images/dialogue/bf.json", "shared/images/dialogue/bf_portrait.png",
              "shared/images/dialogue/bf_portrait.xml", "shared/characters/bf-dead.json",
              "shared/images/characters/BF_DEAD.png", "shared/images/characters/BF_DEAD.xml",
              "shared/sounds/scrollMenu.ogg", "shared/sounds/dialogue.ogg", "shared/sounds/dialogueClose.ogg",
              "fonts/vcr.ttf"})
            copy(std::string("assets/") + file);
        backend::ClientPrefs::data = hx::make<backend::SaveVariables>();
        backend::ClientPrefs::data->cacheOnGPU = false;
        backend::ClientPrefs::data->pauseMusic = "None";
        if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
        bench::gameScreen();
    }
    void copy(const std::string& relative) { tree.copy(relative); }
    bench::ContentTree tree;
};

void drawFrame(flixel::FlxBasic& overlay) {
    flixel::FlxG::cameras->lock();
    overlay.draw();
    flixel::FlxG::cameras->render();
}

void BM_AlphabetText100(benchmark::State& state) {
    MenuTree menu;
    auto text = hx::make<objects::Alphabet>(0, 0, "", true);
    const hx::String lines[] = {std::string(50, 'a') + std::string(50, 'b'), std::string(100, 'c')};
    int i = 0;
    for (auto _ : state)
        text->set_text(lines[i++ & 1]);
}
BENCHMARK(BM_AlphabetText100)->Unit(benchmark::kMicrosecond);

// Two long lines in turn, so every set clears the letters of the last one as well.
void BM_AlphabetLongLine(benchmark::State& state) {
    MenuTree menu;
    auto text = hx::make<objects::Alphabet>(0, 0, "", false);
    const auto letters = static_cast<size_t>(state.range(0));
    const hx::String lines[] = {std::string(letters, 'a'), std::string(letters, 'b')};
    int i = 0;
    for (auto _ : state)
        text->set_text(lines[i++ & 1]);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AlphabetLongLine)->RangeMultiplier(4)->Range(10'000, 160'000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_PauseMenuFrame(benchmark::State& state) {
    MenuTree menu;
    states::PlayState::chartingMode = true;
    backend::Difficulty::list = {"Easy", "Normal", "Hard"};
    auto pause = hx::make<substates::PauseSubState>();
    pause->create();
    states::PlayState::chartingMode = false;
    state.counters["items"] = pause->grpMenuShit->get_length();
    for (auto _ : state) {
        pause->update(FRAME);
        drawFrame(*pause);
    }
    pause->destroy();
}
BENCHMARK(BM_PauseMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_ChangersHeldValueFrame(benchmark::State& state) {
    MenuTree menu;
    auto changers = hx::make<substates::GameplayChangersSubstate>();
    changers->changeSelection(2); // Playback Rate
    lime::Event down;
    down.type = lime::EventType::KeyDown;
    down.scancode = SDL_SCANCODE_RIGHT;
    flixel::FlxG::keys->handleEvent(down);
    for (int i = 0; i < 60; ++i) {
        flixel::FlxG::keys->update();
        changers->update(FRAME);
    }
    for (auto _ : state) {
        flixel::FlxG::keys->update();
        changers->update(FRAME);
        // Back inside the range, so the held value keeps running.
        if (changers->holdValue >= 2.9) changers->holdValue = 0.6;
        drawFrame(*changers);
    }
    lime::Event up = down;
    up.type = lime::EventType::KeyUp;
    flixel::FlxG::keys->handleEvent(up);
    flixel::FlxG::keys->update();
}
BENCHMARK(BM_ChangersHeldValueFrame)->Unit(benchmark::kMicrosecond);

void BM_DialogueFourPortraitsFrame(benchmark::State& state) {
    MenuTree menu;
    std::string lines;
    const std::string text(200, 'x');
    for (const char* name : {"bf", "two", "three", "four"}) {
        if (std::string(name) != "bf") menu.copy("assets/shared/images/dialogue/bf.json");
        lines += std::string(lines.empty() ? "" : ", ") + R"({"portrait": ")" + name + R"(", "text": ")" + text +
                 R"(", "speed": 0.01})";
    }
    auto list = hx::Ref<hx::Anon>(hx::Json::parse(R"({"dialogue": [)" + lines + "]}").as<hx::Anon>());
    auto box = hx::make<cutscenes::DialogueBoxKavro>(list);
    state.counters["portraits"] = static_cast<double>(box->arrayCharacters.size());
    for (auto _ : state) {
        box->update(FRAME);
        if (box->daText->finishedText) box->daText->set_text(hx::String(text));
        drawFrame(*box);
    }
}
BENCHMARK(BM_DialogueFourPortraitsFrame)->Unit(benchmark::kMicrosecond);

void BM_GameOverFrame(benchmark::State& state) {
    MenuTree menu;
    auto screen = hx::make<substates::GameOverSubstate>();
    screen->create();
    for (auto _ : state) {
        screen->update(FRAME);
        drawFrame(*screen);
    }
    screen->destroy();
}
BENCHMARK(BM_GameOverFrame)->Unit(benchmark::kMicrosecond);

void BM_CutsceneScheduleThousand(benchmark::State& state) {
    for (auto _ : state) {
        auto handler = hx::make<cutscenes::CutsceneHandler>();
        for (int i = 0; i < 1000; ++i)
            handler->timer((i * 7919 % 1000) * 0.01, [] {});
        benchmark::DoNotOptimize(handler->timedEvents.size());
    }
}
BENCHMARK(BM_CutsceneScheduleThousand)->Unit(benchmark::kMicrosecond);

// A running cut-scene of 1,000 events inside a current play state; its clock is put back
// before it runs out of events.
void BM_CutsceneFrame(benchmark::State& state) {
    bench::application();
    openfl::Lib::setStage(hx::make<openfl::Stage>(1280, 720));
    auto game = hx::make<flixel::FlxGame>(1280, 720, nullptr, 60, 60, true, false);
    openfl::Lib::get_current()->addChild(game);
    auto play = hx::make<states::PlayState>();
    game->requestSwitch(play);
    game->frame(FRAME * 1000, false);
    states::PlayState::instance = play.get();
    auto handler = hx::make<cutscenes::CutsceneHandler>();
    int fired = 0;
    for (int i = 0; i < 1000; ++i)
        handler->timer(i * 0.01, [&] { ++fired; });
    handler->endTime = 1e9;
    handler->update(FRAME);
    for (auto _ : state) {
        handler->update(FRAME);
        if (handler->timedEvents.size() < 10) {
            state.PauseTiming();
            for (int i = 0; i < 1000; ++i)
                handler->timer(handler->cutsceneTime + i * 0.01, [&] { ++fired; });
            state.ResumeTiming();
        }
    }
    state.counters["fired"] = fired;
    states::PlayState::instance = nullptr;
    play->destroy();
    openfl::Lib::setStage(nullptr);
    if (flixel::FlxG::game == game) flixel::FlxG::game = nullptr;
}
BENCHMARK(BM_CutsceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace
