#pragma once
// A running play state over the built-in content, with a one-second clip under each of the
// build's video keys and "cut" in a mod layer, a recording dialogue box registered by name,
// and the scripts' calls in one log.
#include "RecordingScripts.hpp"
#include "tests/source/assets/AssetTree.hpp"
#include "tests/source/timing/ClockSandbox.hpp"

#include "flixel/group/FlxSpriteGroup.hpp"
#include "flixel/util/FlxSave.hpp"
#include "tests/engine/flixel/SceneHarness.hpp"

#include <filesystem>
#include <memory>
#include <optional>

namespace states_test {

// Stands in for the dialogue box: keeps what it was built with and counts its updates.
class RecordingDialogueBox : public flixel::FlxSpriteGroup {
    HX_CLASS(RecordingDialogueBox, flixel::FlxSpriteGroup)
    RecordingDialogueBox(hx::Dynamic dialogue, hx::String song);

    hx::Dynamic dialogue;
    hx::String song;
    int updates = 0;
    std::function<void()> finishThing, nextDialogueThing, skipDialogueThing;
    void update(double elapsed) override;

    // Every box built, in order.
    static std::vector<hx::Ref<RecordingDialogueBox>> built;
};

class CutsceneScene : public timing_test::ClockSandbox {
protected:
    void SetUp() override;
    void TearDown() override;

    // A play state of the starter song's chart under another song name (and stage), run for
    // one frame; with `holdCountdown` the first "onStartCountdown" answers a stop.
    hx::Ref<states::PlayState> start(const std::string& song = "tutorial", bool holdCountdown = true,
                                     const std::string& stage = "");
    void run(int frames = 1) { scene_->run(frames); }
    // Runs frames (real time passing, as videos need) until `done`; false after a bounded wait.
    bool runUntil(const std::function<bool()>& done);

    // The arguments scripts were given for a hook, one list per call.
    std::vector<std::vector<hx::Dynamic>> argsOf(const std::string& hook) const;
    int count(const std::string& hook) const;

    static hx::Dynamic dialogueOf(int lines);
    // A line of the engine log since its last clear holds the text.
    static bool logged(const std::string& text);

    const std::filesystem::path repository_ = std::filesystem::current_path();
    assets_test::AssetTree tree;
    Log log;
    ScriptHosts hosts{log};
    std::vector<std::pair<std::string, std::vector<hx::Dynamic>>> calls;
    std::unique_ptr<testing_engine::SceneHarness> scene_;

private:
    hx::Ref<flixel::FlxSave> save_;
    std::string boxClass_;
};

} // namespace states_test
