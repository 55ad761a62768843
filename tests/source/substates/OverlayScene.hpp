#pragma once
// Overlays over a stand-in play state run by the real game loop: a content tree with the letter
// atlas, the font, the menu sounds and tracks, characters written by the test, three
// difficulties, a loaded chart record, and keys injected frame by frame.
#include "FixturePlayState.hpp"
#include "flixel/FlxSubState.hpp"
#include "tests/source/objects/CharacterFixture.hpp"

#include <SDL2/SDL_scancode.h>

#include <memory>

namespace overlay_test {

class OverlayScene : public character_test::CharacterScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // The stand-in play state, current after one frame.
    FixturePlayState& start();
    // Opened over the play state and run for one frame.
    void open(hx::Ref<flixel::FlxSubState> subState);
    void frames(int count, double elapsed = 1.0 / 60);
    // Down for one frame, released in the next.
    void press(SDL_Scancode key);
    void keyDown(SDL_Scancode key);
    void keyUp(SDL_Scancode key);
    // The engine music, a real track so it has a length.
    void playMusic(const char* key = "tea-time");

    hx::Ref<FixturePlayState> play;
    std::unique_ptr<testing_engine::SceneHarness> harness;
};

} // namespace overlay_test
