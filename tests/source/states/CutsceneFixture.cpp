/*
 * Builds a play state inside a sandbox and steps it frame by frame, so a test can see what its
 * scripts and its dialogue box were given. SetUp swaps in a fresh save and the recording box's
 * class name, and TearDown undoes both once the scene is gone. A test has to call start before run
 * or runUntil, since those step the scene that start makes. Script calls collect in one list as
 * the frames run, and argsOf and count filter that list by hook name.
 */
#include "CutsceneFixture.hpp"

#include "backend/Song.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/system/frontEnds/LogFrontEnd.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "hx/Bind.hpp"
#include "hx/Json.hpp"
#include "kavrolua/PlayStateLink.hpp"
#include "objects/Video4.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

namespace states_test {

std::vector<hx::Ref<RecordingDialogueBox>> RecordingDialogueBox::built;

RecordingDialogueBox::RecordingDialogueBox(hx::Dynamic dialogue, hx::String song)
    : dialogue(std::move(dialogue)), song(std::move(song)) {
    // The static list takes its own reference, so a box can still be inspected after the scene
    // drops it, until SetUp or TearDown clears the list.
    built.push_back(hx::Ref<RecordingDialogueBox>(this));
}

void RecordingDialogueBox::update(double elapsed) {
    ++updates;
    FlxSpriteGroup::update(elapsed);
}

// The name bound here must match the one SetUp puts into dialogueBoxClass. With song left out, the
// constructor gets null.
HX_REGISTER {
    using S = RecordingDialogueBox;
    hx::bind<S>("tests.RecordingDialogueBox")
        .extends<flixel::FlxSpriteGroup>()
        .var("finishThing", &S::finishThing)
        .var("nextDialogueThing", &S::nextDialogueThing)
        .var("skipDialogueThing", &S::skipDialogueThing)
        .constructor<hx::Dynamic, hx::String>(hx::arg("dialogueList"), hx::arg("song") = nullptr);
}

void CutsceneScene::SetUp() {
    ClockSandbox::SetUp();
    save_ = flixel::FlxG::save;
    flixel::FlxG::save = hx::make<flixel::FlxSave>();
    flixel::FlxTransitionableState::skipNextTransOut = true;
    tree.link("assets", repository_ / "assets");
    for (const char* key : {"gorblefake", "gorblefakeEnd", "web", "dottedline", "cut"})
        tree.copy("tests/fixtures/engine/band.mp4", std::string("mods/videos/") + key + ".mp4");
    boxClass_ = std::exchange(kavrolua::PlayStateLink::dialogueBoxClass, "tests.RecordingDialogueBox");
    RecordingDialogueBox::built.clear();
}

void CutsceneScene::TearDown() {
    // The scene is released while the test's save and box class are still in place; they are
    // restored further down.
    testing_engine::SceneHarness::dropMusic();
    scene_.reset();
    // Walks a copy holding its own references, so a destroy that takes its video off heldVideos
    // cannot upset the loop.
    for (const auto& v : std::vector<hx::Ref<objects::Video4>>(objects::Video4::heldVideos))
        v->destroy();
    RecordingDialogueBox::built.clear();
    kavrolua::PlayStateLink::dialogueBoxClass = boxClass_;
    flixel::FlxTransitionableState::skipNextTransOut = false;
    flixel::FlxG::save = save_;
    ClockSandbox::TearDown();
}

hx::Ref<states::PlayState> CutsceneScene::start(const std::string& song, bool holdCountdown,
                                                const std::string& stage) {
    states::PlayState::SONG = backend::Song::loadFromJson(states::PlayState::starterSong, states::PlayState::starterSong);
    states::PlayState::SONG->set("song", hx::Dynamic(song));
    states::PlayState::SONG->set("needsVoices", hx::Dynamic(false));
    if (!stage.empty()) states::PlayState::SONG->set("stage", hx::Dynamic(stage));
    // One flag is shared by the answers of all scripts: with two scripts, the first
    // "onStartCountdown" to arrive gets the stop and the next gets null. It lives on the heap
    // because the lambdas outlast this call.
    auto held = std::make_shared<bool>(holdCountdown);
    hosts.prepareLua = [this, held](RecordingLua& lua) {
        lua.answer = [this, held](const hx::String& func, std::span<const hx::Dynamic> args) {
            calls.emplace_back(func.str(), std::vector<hx::Dynamic>(args.begin(), args.end()));
            if (func == "onStartCountdown" && std::exchange(*held, false))
                return hx::Dynamic(kavrolua::LuaUtils::Function_Stop);
            return hx::Dynamic();
        };
    };
    auto state = hx::make<states::PlayState>();
    scene_.reset(); // one game at a time: the old one takes the stage with it
    scene_ = std::make_unique<testing_engine::SceneHarness>(state);
    scene_->run(1);
    return state;
}

bool CutsceneScene::runUntil(const std::function<bool()>& done) {
    // The limit is ten seconds of real time, not a number of frames. A condition that already
    // holds runs no frame at all.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        scene_->run(1);
    }
    return true;
}

std::vector<std::vector<hx::Dynamic>> CutsceneScene::argsOf(const std::string& hook) const {
    std::vector<std::vector<hx::Dynamic>> out;
    for (const auto& [name, args] : calls)
        if (name == hook) out.push_back(args);
    return out;
}

int CutsceneScene::count(const std::string& hook) const {
    return static_cast<int>(argsOf(hook).size());
}

hx::Dynamic CutsceneScene::dialogueOf(int lines) {
    std::string text = R"({"dialogue":[)";
    for (int i = 0; i < lines; ++i)
        text += std::string(i ? "," : "") + R"({"portrait":"bf","expression":"talk","text":"line )" +
                std::to_string(i) + R"("})";
    return hx::Json::parse(text + "]}");
}

bool CutsceneScene::logged(const std::string& text) {
    for (const auto& line : flixel::FlxG::log->lines())
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

} // namespace states_test
