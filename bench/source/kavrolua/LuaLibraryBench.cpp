// Script functions as a mod's update calls them each frame, timed from Lua. Targets per call:
// get/setPropertyFromGroup ≤ 300 ns, callMethod("camGame.shake", …) ≤ 1 µs, setShaderFloat
// ≤ 400 ns, setDataFromSave + getDataFromSave ≤ 400 ns together (no disk write), setTextString
// ≤ 400 ns.
#include "flixel/FlxCamera.hpp"
#include "flixel/FlxSprite.hpp"
#include "flixel/addons/display/FlxRuntimeShader.hpp"
#include "flixel/group/FlxGroup.hpp"
#include "flixel/text/FlxText.hpp"
#include "flixel/util/FlxSave.hpp"
#include "hx/Bind.hpp"
#include "kavrolua/CallbackHandler.hpp"
#include "kavrolua/VandroLua.hpp"
#include "llua/Lua_helper.hpp"
#include "states/PlayState.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// What these functions reach of a play state, under the names the play state registers.
class BenchPlayState : public states::PlayState {
    // Stands in for the real play state: the fields below start with empty containers, and Scene
    // fills in the ones the timed scripts touch.
    HX_CLASS(BenchPlayState, states::PlayState)
    hx::Ref<hx::StringMap> variables = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartSprites = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartTexts = hx::make<hx::StringMap>();
    hx::Ref<hx::StringMap> modchartSaves = hx::make<hx::StringMap>();
    hx::Ref<hx::Array> luaArray = hx::make<hx::Array>();
    hx::Ref<flixel::FlxGroup> strumLineNotes = hx::make<flixel::FlxGroup>();
    hx::Ref<flixel::FlxCamera> camGame = hx::make<flixel::FlxCamera>();
    bool isDead = false;
    // A tag found in both maps resolves to the sprite, since `variables` is only the fallback. The
    // flag does not affect the lookup.
    hx::Dynamic getLuaObject(const hx::String& tag, bool) {
        if (modchartSprites->exists(tag.str())) return modchartSprites->get(tag.str());
        return variables->get(tag.str());
    }
};

// The strings are the names scripts use, so 'strumLineNotes' and 'camGame' in the benchmark bodies
// must match them exactly.
HX_REGISTER {
    hx::bind<BenchPlayState>("bench.BenchPlayState")
        .extends<states::PlayState>()
        .var("variables", &BenchPlayState::variables)
        .var("modchartSprites", &BenchPlayState::modchartSprites)
        .var("modchartTexts", &BenchPlayState::modchartTexts)
        .var("modchartSaves", &BenchPlayState::modchartSaves)
        .var("luaArray", &BenchPlayState::luaArray)
        .var("strumLineNotes", &BenchPlayState::strumLineNotes)
        .var("camGame", &BenchPlayState::camGame)
        .var("isDead", &BenchPlayState::isDead)
        .method("getLuaObject", &BenchPlayState::getLuaObject, hx::arg("tag"), hx::arg("text") = true);
}

// The loop runs inside Lua, so the cost of entering `run()` is spread over 1000 calls. The script
// and the rate counter both use this constant, which keeps the figure per call right.
constexpr int CALLS = 1000;

// A play state with eight receptors, a shaded sprite, a text and a save slot, and a script whose
// `run()` makes CALLS calls of `body`.
class Scene {
public:
    // The order matters: the data folder, the dispatcher and the play state instance are all in
    // place before the script is created, because its first line already calls a library function.
    explicit Scene(const std::string& body) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kavro-luabench-XXXXXX").string();
        // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
        if (!::mkdtemp(pattern.data())) std::abort();
        data_ = pattern;
        ::setenv("XDG_DATA_HOME", data_.c_str(), 1);
        llua::Lua_helper::setDispatcher(&kavrolua::CallbackHandler::call);
        play_ = hx::make<BenchPlayState>();
        states::PlayState::instance = play_.get();
        // The bodies index this group with `i % 8`, which yields 0 to 7, so the number of
        // receptors has to stay in step with them.
        for (int i = 0; i < 8; ++i)
            play_->strumLineNotes->add(hx::make<flixel::FlxSprite>(i * 100.0, 50));
        auto shaded = hx::make<flixel::FlxSprite>();
        // Declares the `iTime` uniform that the shader benchmark sets.
        shaded->shader = hx::make<flixel::FlxRuntimeShader>("#pragma header\nuniform float iTime;\n"
                                                            "void main() { gl_FragColor = vec4(iTime); }\n");
        play_->modchartSprites->set("shaded", hx::Dynamic(shaded));
        play_->modchartTexts->set("label", hx::Dynamic(hx::make<flixel::FlxText>(0, 0, 0, "0", 16)));
        // initSaveData stands outside `run()`, so it is not repeated in each timed pass. `body` is
        // pasted into the loop and may use `i`, which goes from 1 to CALLS, or hold several
        // statements separated by newlines.
        script_ = hx::make<kavrolua::VandroLua>(hx::String(
            "initSaveData('bench')\nfunction run()\n  for i = 1, " + std::to_string(CALLS) + " do\n    " + body +
            "\n  end\nend"));
    }
    // The script stops while the play state is still the current instance. Removal takes an
    // error_code so that a failed cleanup does not throw out of the destructor.
    ~Scene() {
        script_->stop();
        states::PlayState::instance = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }
    void run() { script_->call("run", {}); }

private:
    std::string data_;
    // Declared before `script_`, so it is destroyed after it.
    hx::Ref<BenchPlayState> play_;
    hx::Ref<kavrolua::VandroLua> script_;
};

// The scene is built before the timing loop, so setup is not part of the result.
void runCalls(benchmark::State& state, const std::string& body) {
    Scene scene(body);
    for (auto _ : state)
        scene.run();
    // Rate and invert together give seconds per call: a pass of 1000 calls that takes 300 µs shows
    // as 300 ns.
    state.counters["per call"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * CALLS, benchmark::Counter::kIsRate |
                                                                               benchmark::Counter::kInvert);
}

void BM_SetPropertyFromGroup(benchmark::State& state) {
    // Both the receptor and the value change from one call to the next.
    runCalls(state, "setPropertyFromGroup('strumLineNotes', i % 8, 'x', i)");
}
BENCHMARK(BM_SetPropertyFromGroup);

void BM_GetPropertyFromGroup(benchmark::State& state) {
    runCalls(state, "getPropertyFromGroup('strumLineNotes', i % 8, 'x')");
}
BENCHMARK(BM_GetPropertyFromGroup);

void BM_CallMethodShake(benchmark::State& state) {
    // The dotted path goes through the `camGame` field to its method, and the table carries the
    // arguments.
    runCalls(state, "callMethod('camGame.shake', {0.01, 0.5})");
}
BENCHMARK(BM_CallMethodShake);

void BM_SetShaderFloat(benchmark::State& state) {
    runCalls(state, "setShaderFloat('shaded', 'iTime', i)");
}
BENCHMARK(BM_SetShaderFloat);

void BM_SaveDataSetAndGet(benchmark::State& state) {
    // One loop pass makes two library calls but counts as one, so the figure covers the pair, as
    // the target does.
    runCalls(state, "setDataFromSave('bench', 'value', i)\n    getDataFromSave('bench', 'value')");
}
BENCHMARK(BM_SaveDataSetAndGet);

void BM_SetTextString(benchmark::State& state) {
    // Joining the string happens in Lua and is included in the time.
    runCalls(state, "setTextString('label', 'score ' .. i)");
}
BENCHMARK(BM_SetTextString);

} // namespace
