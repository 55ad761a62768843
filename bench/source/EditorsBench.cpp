// The dialogue editors and the splash tuner over the shipped content. Targets: each editor's
// idle frame, update plus draw submission, at most 2 ms, its own update allocating nothing
// without input; a prefix keystroke of the tuner (all its animations rebuilt) at most 1 ms at
// 1,000 atlas frames and 4 ms at 5,000; a texture load with the graphic cached at most 5 ms;
// a 200-line dialogue file parsed, taken and shown in at most 20 ms; 500 lines printed in at
// most 5 ms; a portrait-name keystroke at most 2 ms; a portrait stepper change (preview and
// both ghosts) at most 2 ms.
#include "AllocationCounter.hpp"
#include "ShippedContent.hpp"

#include "hx/Json.hpp"
#include "states/editors/DialogueCharacterEditorState.hpp"
#include "states/editors/DialogueEditorState.hpp"
#include "states/editors/NoteSplashDebugState.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr double FRAME = 1 / 60.0;

using bench::ShippedContent;

template <class S> hx::Ref<S> created() {
    auto editor = hx::make<S>();
    editor->create();
    editor->closeSubState();
    return editor;
}

template <class S> void idleFrames(benchmark::State& state) {
    ShippedContent content;
    hx::Ref<S> editor = created<S>();
    for (int i = 0; i < 120; ++i)
        bench::frame(*editor); // past the typing of the sample text, every text drawn once
    const size_t before = bench::allocations();
    for (auto _ : state) bench::frame(*editor);
    bench::reportAllocations(state, before);
    editor->destroy();
}

void BM_TunerIdleFrame(benchmark::State& state) {
    idleFrames<states::editors::NoteSplashDebugState>(state);
}
BENCHMARK(BM_TunerIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_DialogueEditorIdleFrame(benchmark::State& state) {
    idleFrames<states::editors::DialogueEditorState>(state);
}
BENCHMARK(BM_DialogueEditorIdleFrame)->Unit(benchmark::kMicrosecond);

void BM_PortraitEditorIdleFrame(benchmark::State& state) {
    idleFrames<states::editors::DialogueCharacterEditorState>(state);
}
BENCHMARK(BM_PortraitEditorIdleFrame)->Unit(benchmark::kMicrosecond);

// A splash texture of `frames` frames: three complete variants, the rest other animations.
void writeBigSplash(const bench::ContentTree& tree, int frames) {
    std::string xml = R"(<?xml version="1.0"?><TextureAtlas imagePath="big.png">)";
    const char* const colours[] = {"purple", "blue", "green", "red"};
    for (int i = 0; i < frames; ++i) {
        const std::string name = i < 12 ? std::string("note splash ") + colours[i % 4] + " " + std::to_string(i / 4 + 1)
                                        : "other " + std::to_string(i);
        xml += R"(<SubTexture name=")" + name + R"(0000" x="0" y="0" width="4" height="4"/>)";
    }
    tree.write("mods/images/noteSplashes/big.xml", xml + "</TextureAtlas>");
    std::filesystem::copy_file(std::filesystem::path(KAVRO_SOURCE_DIR) / "assets/shared/images/noteSplashes/noteSplashes.png",
                               tree.root() / "mods/images/noteSplashes/big.png");
}

void BM_TunerPrefixKeystroke(benchmark::State& state) {
    ShippedContent content;
    writeBigSplash(content.tree, static_cast<int>(state.range(0)));
    auto tuner = created<states::editors::NoteSplashDebugState>();
    tuner->textureName = "big";
    tuner->loadFrames();
    for (auto _ : state) {
        tuner->curAnim = 1;
        tuner->reloadAnims();
    }
    tuner->destroy();
}
BENCHMARK(BM_TunerPrefixKeystroke)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

void BM_TunerTextureLoad(benchmark::State& state) {
    ShippedContent content;
    auto tuner = created<states::editors::NoteSplashDebugState>();
    for (auto _ : state)
        tuner->loadFrames();
    tuner->destroy();
}
BENCHMARK(BM_TunerTextureLoad)->Unit(benchmark::kMicrosecond);

std::string dialogueText(int lines) {
    std::string text = R"({"dialogue": [)";
    for (int i = 0; i < lines; ++i)
        text += std::string(i ? ", " : "") +
                R"({"portrait": "bf", "expression": "talk", "text": "Line number )" + std::to_string(i) +
                R"(", "boxState": "normal", "speed": 0.05, "sound": ""})";
    return text + "]}";
}

void BM_DialogueLoad200(benchmark::State& state) {
    ShippedContent content;
    auto editor = created<states::editors::DialogueEditorState>();
    const std::string text = dialogueText(200);
    for (auto _ : state) {
        editor->dialogueFile = hx::Ref<hx::Anon>(hx::Json::parse(text).as<hx::Anon>());
        editor->changeText();
    }
    editor->destroy();
}
BENCHMARK(BM_DialogueLoad200)->Unit(benchmark::kMillisecond);

void BM_DialoguePrint500(benchmark::State& state) {
    const hx::Dynamic file = hx::Json::parse(dialogueText(500));
    for (auto _ : state)
        benchmark::DoNotOptimize(hx::Json::editorText(file));
}
BENCHMARK(BM_DialoguePrint500)->Unit(benchmark::kMicrosecond);

void BM_DialoguePortraitKeystroke(benchmark::State& state) {
    ShippedContent content;
    auto editor = created<states::editors::DialogueEditorState>();
    const hx::Dynamic field(editor->characterInputText);
    for (auto _ : state)
        editor->getEvent("change_input_text", field, nullptr, nullptr);
    editor->destroy();
}
BENCHMARK(BM_DialoguePortraitKeystroke)->Unit(benchmark::kMicrosecond);

void BM_PortraitStepperChange(benchmark::State& state) {
    ShippedContent content;
    auto editor = created<states::editors::DialogueCharacterEditorState>();
    const hx::Dynamic stepper(editor->xStepper);
    int i = 0;
    for (auto _ : state) {
        editor->xStepper->set_value((i++ & 1) * 10);
        editor->getEvent("change_numeric_stepper", stepper, nullptr, nullptr);
    }
    editor->destroy();
}
BENCHMARK(BM_PortraitStepperChange)->Unit(benchmark::kMicrosecond);

} // namespace
