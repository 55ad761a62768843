/*
 * Sets up a play state that overlays can be opened on, and steps it through the game loop one
 * frame at a time. SetUp prepares the content files and the static state, start() creates the play
 * state with its harness, and open() puts an overlay on top. start() has to come before open(),
 * frames() and the key methods, because they all use the harness. TearDown puts the statics back
 * so that one test does not affect the next.
 */
#include "OverlayScene.hpp"

#include "backend/ClientPrefs.hpp"
#include "backend/Controls.hpp"
#include "backend/Difficulty.hpp"
#include "backend/Paths.hpp"
#include "flixel/FlxG.hpp"
#include "flixel/addons/transition/FlxTransitionableState.hpp"
#include "flixel/system/frontEnds/SoundFrontEnd.hpp"
#include "hx/Anon.hpp"
#include "substates/GameOverSubstate.hpp"
#include "substates/PauseSubState.hpp"
#include "tests/engine/input/InputEvents.hpp"

namespace overlay_test {

using flixel::FlxG;

void OverlayScene::SetUp() {
    CharacterScene::SetUp();
    backend::ClientPrefs::data->cacheOnGPU = false;
    for (const char* file :
         {"images/alphabet.png", "images/alphabet.xml", "images/checkboxanim.png", "images/checkboxanim.xml",
          "images/speech_bubble.png", "images/speech_bubble.xml", "sounds/scrollMenu.ogg", "sounds/cancelMenu.ogg",
          "sounds/confirmMenu.ogg", "sounds/dialogue.ogg", "sounds/dialogueClose.ogg", "music/tea-time.ogg",
          "music/freakyMenu.ogg", "music/gameOver.ogg", "music/gameOverEnd.ogg"})
        tree->copy(std::string("assets/shared/") + file, std::string("assets/shared/") + file);
    tree->copy("assets/fonts/vcr.ttf", "assets/fonts/vcr.ttf");
    // Created once and kept, since TearDown leaves it in place for the following tests.
    if (!backend::Controls::instance) backend::Controls::instance = hx::make<backend::Controls>();
    backend::Difficulty::list = {"Easy", "Normal", "Hard"};
    // Index 1 of the list above, Normal, so there is an easier and a harder entry to switch to.
    states::PlayState::storyDifficulty = 1;
    states::PlayState::SONG = hx::make<hx::Anon>(
        std::initializer_list<std::pair<std::string, hx::Dynamic>>{{"song", hx::String("Test Song")}});
}

// The harness goes before the test's own reference to the play state, and the base class is torn
// down last, the reverse of SetUp.
void OverlayScene::TearDown() {
    testing_engine::SceneHarness::dropMusic();
    harness.reset();
    play = nullptr;
    backend::Difficulty::resetList();
    states::PlayState::chartingMode = false;
    states::PlayState::isStoryMode = false;
    states::PlayState::deathCounter = 0;
    states::PlayState::startOnTime = 0;
    states::PlayState::changedDifficulty = false;
    substates::PauseSubState::songName = nullptr;
    substates::GameOverSubstate::resetVariables();
    flixel::FlxTransitionableState::skipNextTransIn = false;
    flixel::FlxTransitionableState::skipNextTransOut = false;
    CharacterScene::TearDown();
}

FixturePlayState& OverlayScene::start() {
    play = hx::make<FixturePlayState>();
    harness = std::make_unique<testing_engine::SceneHarness>(play);
    harness->run(1);
    return *play;
}

void OverlayScene::open(hx::Ref<flixel::FlxSubState> subState) {
    play->openSubState(std::move(subState));
    harness->run(1);
}

void OverlayScene::frames(int count, double elapsed) {
    harness->run(count, elapsed);
}

// The event is queued and one frame is run to take it in. Until keyUp, later frames see the key as
// held.
void OverlayScene::keyDown(SDL_Scancode key) {
    harness->inject(input_test::keyDown(key));
    harness->run(1);
}

void OverlayScene::keyUp(SDL_Scancode key) {
    harness->inject(input_test::keyUp(key));
    harness->run(1);
}

void OverlayScene::press(SDL_Scancode key) {
    keyDown(key);
    keyUp(key);
}

void OverlayScene::playMusic(const char* key) {
    FlxG::sound->playMusic(hx::Dynamic(backend::Paths::music(key)));
}

} // namespace overlay_test
