// The editors' widget kit: the demo panel idle (update plus draw submission, target ≤ 1 ms and
// no allocation), typing into a field of 1,000 characters (≤ 50 µs), refilling a drop-down
// with 500 entries (≤ 1 ms), a frame with that list open (≤ 0.5 ms), and read-outs set to the
// value they already show (≤ 1 µs). Run under xvfb-run (or SDL_VIDEODRIVER=offscreen).
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/ui/UIInput.hpp"
#include "flixel/input/mouse/FlxMouse.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "lime/app/Event.hpp"

#include "AllocationCounter.hpp"
#include "SharedApplication.hpp"
#include "UIDemo.hpp"

#include <benchmark/benchmark.h>

#include <SDL2/SDL_scancode.h>

#include <filesystem>
#include <string>

namespace {

constexpr double FRAME = 1 / 60.0;

hx::Ref<ui_test::UIDemoState> demo() {
    bench::application();
    std::filesystem::current_path(KAVRO_SOURCE_DIR);
    flixel::FlxG::width = 1280;
    flixel::FlxG::height = 720;
    flixel::FlxG::cameras->reset();
    auto state = hx::make<ui_test::UIDemoState>();
    state->create();
    return state;
}

void frame(flixel::FlxBasic& scene) {
    scene.update(FRAME);
    flixel::FlxG::cameras->lock();
    scene.draw();
    flixel::FlxG::cameras->render();
}

hx::Ref<hx::Array> entries(int n) {
    auto names = hx::make<hx::Array>();
    for (int i = 0; i < n; ++i)
        names->push(hx::String("character" + std::to_string(i)));
    return flixel::FlxUIDropDownMenu::makeStrIdLabelArray(names, true);
}

void BM_PanelIdle(benchmark::State& state) {
    auto scene = demo();
    frame(*scene);
    const size_t before = bench::allocations();
    for (auto _ : state)
        frame(*scene);
    bench::reportAllocations(state, before);
}
BENCHMARK(BM_PanelIdle)->Unit(benchmark::kMicrosecond);

void BM_TypeIntoALongField(benchmark::State& state) {
    auto scene = demo();
    flixel::FlxInputText& field = *scene->nameInputText;
    field.set_text(std::string(1000, 'a'));
    field.set_caretIndex(500);
    bool add = true;
    for (auto _ : state) {
        // One character in, the next time one out, so the text stays at 1,000.
        if (add)
            field.onTextInput("b");
        else
            field.onKey(SDL_SCANCODE_BACKSPACE, 0);
        add = !add;
        field.draw();
    }
}
BENCHMARK(BM_TypeIntoALongField)->Unit(benchmark::kMicrosecond);

void BM_SetData500(benchmark::State& state) {
    auto scene = demo();
    hx::Ref<hx::Array> list = entries(500);
    for (auto _ : state)
        scene->stageDropDown->setData(list);
}
BENCHMARK(BM_SetData500)->Unit(benchmark::kMicrosecond);

void BM_FrameWithAnOpenList500(benchmark::State& state) {
    auto scene = demo();
    flixel::FlxUIDropDownMenu& list = *scene->stageDropDown;
    list.setData(entries(500));
    // A press on the header opens it, as the user's would.
    lime::Event press;
    press.type = lime::EventType::MouseDown;
    press.button = 1;
    press.x = static_cast<int>(list.x) + 10;
    press.y = static_cast<int>(list.y) + 10;
    flixel::FlxG::mouse->handleEvent(press);
    flixel::FlxG::mouse->update();
    flixel::UIInput::get().update();
    frame(*scene);
    press.type = lime::EventType::MouseUp;
    flixel::FlxG::mouse->handleEvent(press);
    flixel::FlxG::mouse->update();
    if (!list.isOpen()) state.SkipWithError("the list did not open");
    for (auto _ : state)
        frame(*scene);
}
BENCHMARK(BM_FrameWithAnOpenList500)->Unit(benchmark::kMicrosecond);

void BM_SetUnchangedReadouts(benchmark::State& state) {
    auto scene = demo();
    const hx::String title = scene->UI_songTitle->get_text();
    const double bpm = scene->stepperBPM->get_value();
    for (auto _ : state) {
        scene->UI_songTitle->set_text(title);
        scene->stepperBPM->set_value(bpm);
    }
}
BENCHMARK(BM_SetUnchangedReadouts)->Unit(benchmark::kNanosecond);

} // namespace
