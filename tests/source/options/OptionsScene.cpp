/*
 * Runs option screens in a live game for tests: it prepares content files, bindings and a save
 * slot, then turns each test step into injected input events followed by a frame. SetUp leaves the
 * game idle until startWith puts a state into a new harness; the input helpers use that harness
 * unchecked, so a state has to be started before them. TearDown unplugs the pads that were added,
 * erases both save slots and puts the shared bindings back.
 */
#include "OptionsScene.hpp"

#include "backend/Controls.hpp"
#include "backend/CustomFadeTransition.hpp"
#include "backend/Paths.hpp"
#include "openfl/media/Sound.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/sound/FlxSound.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "tests/engine/input/InputEvents.hpp"

namespace options_test {

using flixel::FlxG;

void OptionsScene::SetUp() {
    // Comes before the base set-up and the save bind below, so that whatever looks up
    // XDG_DATA_HOME from here on lands in the temporary folder.
    dataHome_.emplace("XDG_DATA_HOME", folder_.path().c_str());
    OverlayScene::SetUp();
    bindings_.emplace();
    // Taken before loadDefaultKeys runs, so that TearDown can put back the maps that were there
    // before the test.
    defaultKeys_ = backend::ClientPrefs::defaultKeys;
    defaultButtons_ = backend::ClientPrefs::defaultButtons;
    backend::ClientPrefs::loadDefaultKeys();
    std::vector<std::string> images = {"titlebg.png", "bg.png", "controllertype.png", "alphabet_playstation.png",
                                       "alphabet_playstation.xml", "sick.png", "healthBar.png"};
    for (int digit = 0; digit < 10; ++digit) images.push_back("num" + std::to_string(digit) + ".png");
    for (const std::string& image : images) tree->copy("assets/shared/images/" + image, "assets/shared/images/" + image);
    tree->copy("assets/shared/music/offsetSong.ogg", "assets/shared/music/offsetSong.ogg");
    // The four names share one recording, yet played() can still tell them apart because it
    // compares Sound references, not content.
    for (const char* sound : {"scrollMenu", "cancelMenu", "confirmMenu", "hitsound"})
        tree->copy("assets/shared/music/Creditstheme.ogg", std::string("assets/shared/sounds/") + sound + ".ogg");
    writeCharacter("bf", character_test::singer());
    writeCharacter("bfhatitft", character_test::singer());
    writeCharacter("gf", character_test::dancer());

    ASSERT_TRUE(FlxG::save->bind("vandro", "QUIB26/QUIB26"));
    backend::Controls::instance->controllerMode = false;
}

void OptionsScene::TearDown() {
    if (harness) {
        // Removal goes through the event queue like the adding did, so a frame has to run before
        // the harness is torn down.
        for (int pad : pads_) harness->inject(input_test::controller(lime::EventType::ControllerRemoved, pad));
        harness->run(1);
    }
    FlxG::sound->list->forEach([](flixel::FlxSound* sound) { sound->stop(); });
    backend::Controls::instance->controllerMode = false;
    // A fade-out cut short must not switch the next test's game.
    backend::CustomFadeTransition::finishCallback = nullptr;
    // dataHome_ lives as long as the fixture, so the variable is still set while the slots are
    // erased.
    FlxG::save->erase();
    settings_test::controlsSlot()->erase();
    OverlayScene::TearDown();
    bindings_->restore();
    backend::ClientPrefs::defaultKeys = defaultKeys_;
    backend::ClientPrefs::defaultButtons = defaultButtons_;
    settings_test::clearSettingsHooks();
}

void OptionsScene::startWith(hx::Ref<flixel::FlxState> state) {
    // The old game goes first: its teardown would undo the new one's set-up.
    harness.reset();
    harness = std::make_unique<testing_engine::SceneHarness>(std::move(state));
    harness->run(1);
}

void OptionsScene::padAdded(int instance, const char* name) {
    pads_.push_back(instance);
    harness->inject(input_test::padAdded(instance, name));
    harness->run(1);
}

void OptionsScene::padDown(int instance, int sdlButton) {
    together({input_test::padButton(instance, sdlButton, true)});
}

void OptionsScene::padUp(int instance, int sdlButton) {
    together({input_test::padButton(instance, sdlButton, false)});
}

void OptionsScene::padPress(int instance, int sdlButton) {
    // Down and up each run their own frame, so the game sees the button held for one frame before
    // it is released.
    padDown(instance, sdlButton);
    padUp(instance, sdlButton);
}

void OptionsScene::padAxis(int instance, int sdlAxis, int value) {
    together({input_test::padAxis(instance, sdlAxis, value)});
}

void OptionsScene::together(std::initializer_list<lime::Event> events) {
    for (const lime::Event& event : events) harness->inject(event);
    harness->run(1);
}

int OptionsScene::played(const char* key) {
    const hx::Ref<openfl::Sound> wanted = backend::Paths::sound(key);
    // A key asked for the first time starts at 0. With two copies playing, the first call returns
    // 2 and an immediate second call returns 0.
    int count = seen_[key];
    int now = 0;
    FlxG::sound->list->forEach([&](flixel::FlxSound* sound) {
        if (sound->alive && sound->get_playing() && sound->sound() == wanted) ++now;
    });
    seen_[key] = now;
    return now - count;
}

} // namespace options_test
