// The character editor at its working sizes. Targets: create on a 60-frame texture-atlas
// character at most 200 ms and on the shipped bf at most 150 ms; a frame step (A, read-out
// included) at most 1 ms; an editor frame, update plus draw submission, idle or with arrows
// held, at most 2 ms with both panels and 20 list lines, and no allocation when idle;
// reloadAnimList of 50 entries at most 1 ms and no objects made at the same length; a cached
// 1,000-frame Sparrow sheet reloaded in at most 30 ms, the atlas in at most 100 ms; Get Icon
// Color on a 300 × 150 icon at most 2 ms; a 200-animation file printed in at most 5 ms and
// parsed in at most 5 ms; the character list over 500 files in at most 20 ms.
#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/graphics/frames/FlxFramesCollection.hpp"
#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/input/keyboard/FlxKeyboard.hpp"
#include "flixel/system/frontEnds/CameraFrontEnd.hpp"
#include "flixel/addons/ui/FlxUITabMenu.hpp"
#include "flixel/ui/FlxButton.hpp"
#include "hx/Anon.hpp"
#include "hx/Json.hpp"
#include "objects/Character.hpp"
#include "states/editors/CharacterEditorState.hpp"

#include "AllocationCounter.hpp"
#include "ScreenFrame.hpp"
#include "ShippedContent.hpp"

#include <benchmark/benchmark.h>

#include <SDL2/SDL_scancode.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using states::editors::CharacterEditorState;

// Read here, written into the tree: the tree's assets folder is the repository's own.
std::string repositoryFile(const std::string& relative) {
    std::ifstream in(std::filesystem::path(KAVRO_SOURCE_DIR) / relative, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string entries(int count, const std::string& prefix) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        if (i > 0) out += ',';
        out += R"({"anim": "a)";
        out += std::to_string(i);
        out += R"(", "name": ")";
        out += prefix;
        out += R"(", "fps": 24, "loop": false, "indices": [], "offsets": [)";
        out += std::to_string(i);
        out += ", -3]}";
    }
    return out;
}

std::string character(const std::string& image, const std::string& animations) {
    return R"({"image": ")" + image + R"(", "position": [0, 0], "camera_position": [0, 0], "healthicon": "bf",
        "scale": 1, "sing_duration": 4, "flip_x": true, "healthbar_colors": [49, 176, 209], "animations": [)" +
           animations + "]}";
}

// The shipped content, and the benchmarks' own characters in the mods folder.
struct EditorContent : bench::ShippedContent {
    // A texture atlas whose symbol "Walk" runs 60 frames, as the character "walker".
    void atlasCharacter() const {
        hx::Dynamic atlas = hx::Json::parse(repositoryFile("tests/fixtures/flxanimate/Animation.json"));
        auto frames = hx::make<hx::Array>();
        for (int i = 0; i < 60; ++i)
            frames->push(hx::Json::parse(R"({"N": "", "I": )" + std::to_string(i) +
                                         R"(, "DU": 1, "E": [{"ASI": {"N": ")" + (i % 2 ? "red" : "green") +
                                         R"(", "M3D": [1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1]}}]})"));
        auto layer = hx::make<hx::Anon>();
        layer->set("LN", hx::Dynamic(hx::String("piece")));
        layer->set("FR", hx::Dynamic(frames));
        auto timeline = hx::make<hx::Anon>();
        timeline->set("L", hx::Dynamic(hx::Array::of(std::vector<hx::Dynamic>{hx::Dynamic(layer)})));
        auto walk = hx::make<hx::Anon>();
        walk->set("SN", hx::Dynamic(hx::String("Walk")));
        walk->set("TL", hx::Dynamic(timeline));
        atlas.as<hx::Anon>()->get("SD").as<hx::Anon>()->get("S").as<hx::Array>()->push(hx::Dynamic(walk));
        const std::string folder = "mods/images/characters/walker/";
        tree.write(folder + "Animation.json", hx::Json::stringify(atlas));
        for (const char* file : {"spritemap.json", "spritemap.png"})
            tree.write(folder + file, repositoryFile(std::string("tests/fixtures/flxanimate/") + file));
        tree.write("mods/characters/walker.json",
                   character("characters/walker", R"({"anim": "idle", "name": "Walk", "fps": 24, "loop": false,
                       "indices": [], "offsets": [0, 0]})"));
    }
    // A 4 × 4 sheet cut into 1,000 frames of one prefix, as the character "thousand".
    void thousandFrameCharacter() const {
        tree.write("mods/images/thousand.png", repositoryFile("assets/shared/images/icons/icon-bf.png"));
        std::string xml = R"(<TextureAtlas imagePath="thousand.png">)";
        for (int i = 0; i < 1000; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "%04d", i);
            xml += std::string(R"(<SubTexture name="step)") + name + R"(" x="0" y="0" width="4" height="4"/>)";
        }
        tree.write("mods/images/thousand.xml", xml + "</TextureAtlas>");
        tree.write("mods/characters/thousand.json", character("thousand", entries(20, "step")));
    }
};

using bench::frame;
using bench::key;

hx::Ref<CharacterEditorState> opened(const char* name) {
    // Each benchmark's tree is new under the same relative paths: what the look-ups remember of
    // the last one must go.
    backend::Paths::forgetMissingModFiles();
    auto editor = hx::make<CharacterEditorState>(hx::String(name), false);
    editor->create();
    return editor;
}

void BM_CreateShippedBf(benchmark::State& state) {
    EditorContent content;
    for (auto _ : state) {
        auto editor = opened("bf");
        state.PauseTiming();
        editor->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateShippedBf)->Unit(benchmark::kMillisecond);

void BM_CreateAtlasCharacter(benchmark::State& state) {
    EditorContent content;
    content.atlasCharacter();
    for (auto _ : state) {
        auto editor = opened("walker");
        state.PauseTiming();
        editor->destroy();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateAtlasCharacter)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state) {
    EditorContent content;
    content.thousandFrameCharacter();
    auto editor = opened("thousand");
    for (int i = 0; i < 10; ++i) frame(*editor);
    const size_t before = bench::allocations();
    for (auto _ : state) frame(*editor);
    bench::reportAllocations(state, before);
    editor->destroy();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_ArrowsHeldFrame(benchmark::State& state) {
    EditorContent content;
    content.thousandFrameCharacter();
    auto editor = opened("thousand");
    key(SDL_SCANCODE_LEFT, true);
    for (auto _ : state) frame(*editor);
    key(SDL_SCANCODE_LEFT, false);
    editor->destroy();
}
BENCHMARK(BM_ArrowsHeldFrame)->Unit(benchmark::kMicrosecond);

void BM_FrameStep(benchmark::State& state) {
    EditorContent content;
    auto editor = opened("bf");
    for (auto _ : state) {
        key(SDL_SCANCODE_A, true);
        frame(*editor);
        state.PauseTiming();
        key(SDL_SCANCODE_A, false);
        frame(*editor);
        state.ResumeTiming();
    }
    editor->destroy();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

void BM_ReloadAnimListOf50(benchmark::State& state) {
    EditorContent content;
    content.tree.write("mods/characters/fifty.json", character("characters/BOYFRIEND", entries(50, "BF idle dance")));
    auto editor = opened("fifty");
    const size_t lines = editor->animsTxtGroup->members.size();
    for (auto _ : state) editor->reloadAnimList();
    if (editor->animsTxtGroup->members.size() != lines) state.SkipWithError("the list made new lines");
    editor->destroy();
}
BENCHMARK(BM_ReloadAnimListOf50)->Unit(benchmark::kMicrosecond);

void BM_ReloadThousandFrameSheet(benchmark::State& state) {
    EditorContent content;
    content.thousandFrameCharacter();
    auto editor = opened("thousand");
    editor->reloadCharacterImage(); // cached from here on
    for (auto _ : state) editor->reloadCharacterImage();
    state.counters["frames"] = editor->character->frames ? editor->character->frames->get_numFrames() : 0;
    editor->destroy();
}
BENCHMARK(BM_ReloadThousandFrameSheet)->Unit(benchmark::kMillisecond);

void BM_ReloadAtlas(benchmark::State& state) {
    EditorContent content;
    content.atlasCharacter();
    auto editor = opened("walker");
    for (auto _ : state) editor->reloadCharacterImage();
    editor->destroy();
}
BENCHMARK(BM_ReloadAtlas)->Unit(benchmark::kMillisecond);

void BM_IconColourOf300By150(benchmark::State& state) {
    EditorContent content;
    auto editor = opened("bf"); // the shipped bf icon: two 150 × 150 frames
    flixel::FlxButton* button = nullptr;
    std::function<void(flixel::FlxSprite*)> find = [&](flixel::FlxSprite* sprite) {
        if (auto* b = dynamic_cast<flixel::FlxButton*>(sprite); b && b->get_text() == "Get Icon Color") button = b;
        if (auto* group = dynamic_cast<flixel::FlxSpriteGroup*>(sprite))
            for (flixel::FlxBasic* member : group->members()) find(dynamic_cast<flixel::FlxSprite*>(member));
    };
    find(editor->UI_characterbox.get());
    if (!button) return state.SkipWithError("no Get Icon Color button");
    for (auto _ : state) button->onUp();
    editor->destroy();
}
BENCHMARK(BM_IconColourOf300By150)->Unit(benchmark::kMicrosecond);

void BM_PrintAndParse200Animations(benchmark::State& state) {
    EditorContent content;
    content.tree.write("mods/characters/many.json", character("characters/BOYFRIEND", entries(200, "BF idle dance")));
    auto editor = opened("many");
    const bool print = state.range(0) == 0;
    const std::string text = editor->characterText();
    for (auto _ : state) {
        if (print)
            benchmark::DoNotOptimize(editor->characterText());
        else
            benchmark::DoNotOptimize(hx::Json::parse(text));
    }
    state.SetLabel(print ? "print" : "parse");
    state.counters["bytes"] = static_cast<double>(text.size());
    editor->destroy();
}
BENCHMARK(BM_PrintAndParse200Animations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CharacterListOf500Files(benchmark::State& state) {
    EditorContent content;
    for (int i = 0; i < 500; ++i) content.tree.write("mods/characters/c" + std::to_string(i) + ".json", "{}");
    auto editor = opened("bf");
    for (auto _ : state) editor->reloadCharacterDropDown();
    editor->destroy();
}
BENCHMARK(BM_CharacterListOf500Files)->Unit(benchmark::kMillisecond);

} // namespace
